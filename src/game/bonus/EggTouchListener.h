#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace platform {
class SceneObject;
}

namespace game {

class Egg;

// The egg-pick bonus: the player opens three eggs; the first one's number is the bonus and each
// further one multiplies it. Four eggs hide a 1. After the third pick every egg opens and the
// bonus is paid and announced in the machine's total-win popup.
class EggTouchListener : public platform::Component {
  public:
    // Seconds from the start of a game until its eggs hold their numbers.
    static constexpr float NUMBER_DELAY = 0.5f;
    static constexpr int PICKS = 3;
    static constexpr int EGGS_HOLDING_ONE = 4;
    // Every other egg holds a number from 2 up to half the bet per line, that bound excluded.
    static constexpr int LOWEST_NUMBER = 2;
    static constexpr int NumberBound(int bet) { return bet / 2; }

    // Configured with the scene.
    std::vector<platform::SceneObject*> allEggs;  // each carries an Egg; at least five
    platform::SceneObject* bonusText = nullptr;   // carries the label of the bonus so far
    // The flying label: each pick's number (or product) glides from the egg towards bonusText.
    // It carries a label and an animation that this game only ever switches off.
    platform::SceneObject* AnimatedText = nullptr;
    // Where the flying label travels: at this object's height, from above the picked egg to
    // below `bonusText`, so it crosses neither the box nor an egg. Null: from the egg itself to
    // the box itself.
    platform::SceneObject* flightLane = nullptr;
    platform::SpritePtr ParticleSprite;   // the egg at the moment it is picked
    platform::SpritePtr DisplayedSprite;  // an opened egg, under its number
    platform::SpritePtr unlockedSprite;   // a closed egg

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnBack();
    // Opens `egg` as a touch on it does, if picks are taken and it has not been picked; false
    // when the pick was refused.
    bool PickEgg(platform::SceneObject* egg);

    // For the screen's tests and tools.
    std::int64_t bonus() const { return bonusMoney; }
    int picks() const { return totalClickedEgg; }
    // Whether a touch on an egg counts now: the numbers of this game have been given and fewer
    // than three eggs are open.
    bool takingPicks() const;

  private:
    void GenerateAllEggNo();
    void detechTouch();
    platform::TimedRoutine TextAnimation(Egg* touchedEgg);
    platform::TimedRoutine playTextAnimation();
    platform::TimedRoutine DisplayAllEgg();
    void displayAnimatedText();
    void ShowSprite(platform::SceneObject* egg, const platform::SpritePtr& sprite);
    void HideAnimatedText();
    void ShowBonus();
    platform::Vector3 InLane(platform::Vector3 at) const;

    // A product of three picks passes the 32-bit range from a bet of 2584 up.
    std::int64_t bonusMoney = 0;
    int totalClickedEgg = 0;
};

}  // namespace game
