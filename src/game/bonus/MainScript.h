#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace platform {
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game {

// The number spin bonus: three number tiles in a row, the middle one the current number. The
// player guesses whether the next middle number is higher or lower; the tiles scroll like a
// reel and stop on a new one. Each right guess climbs one rung of a fixed ladder of twelve
// prizes; a wrong guess (an equal number is wrong), the top rung or the back key ends the game,
// and the prize reached is paid and announced in the machine's total-win popup.
class MainScript : public platform::Component {
  public:
    static constexpr int RUNGS = 12;
    static constexpr std::array<int, RUNGS> PRIZES{1000,  2000,  3000,  5000,  7500,  10000,
                                                   15000, 20000, 25000, 30000, 40000, 50000};
    static constexpr int DIGIT_RANGE = 9;  // tiles show 0 to 8
    static constexpr float SLOT_SPACING = 1.6f;
    static constexpr float TILE_DELAY = 0.5f;    // seconds from the start of a game to its tiles
    static constexpr float SPIN_STEP = 0.1f;     // scene units a tile moves per frame of a spin
    static constexpr float LOSS_SECONDS = 2.0f;  // a wrong result stays this long
    static constexpr float DIM_ALPHA = 0.3f;
    // A prize not yet reached is written dimmer than a reached one, yet still readable on its
    // plate (at the plates' 0.3 white letters could never stand out enough from any plate).
    static constexpr float DIM_LABEL_ALPHA = 0.6f;
    static constexpr int HIGHER = 0;
    static constexpr int LOWER = 1;

    // Configured with the scene.
    platform::Template numberPrefeb;                // a tile: an object with a one-digit label
    platform::SceneObject* initPosition = nullptr;  // the left slot; the others 1.6 and 3.2 right
    platform::SceneObject* destroyPosition = nullptr;  // a tile at or past its x leaves the row
    platform::TextLabel* bonusText = nullptr;
    platform::SceneObject* wrongGuess = nullptr;  // over the tiles the moment a guess is wrong
    // The ladder, rung 1 first: objects with the rung's label, each the child of its plate.
    std::vector<platform::SceneObject*> displayMoneyText;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnHigher();
    void OnLower();
    void HideSpinItPanel();

    // For the screen's tests and tools.
    std::int64_t bonus() const { return bonusMoney; }
    int rungsReached() const { return counter; }
    bool spinning() const { return isSpin; }
    const std::vector<platform::SceneObject*>& tiles() const { return allObjects; }

  private:
    void InitializeNumbers();
    void resetObjects();
    void OnButtonClicked(int guess);  // HIGHER or LOWER
    platform::TimedRoutine Spin();
    platform::TimedRoutine CheckNumber();
    void PlaceInSlots();
    void Light(int rung);  // the rung's plate and label opaque
    void ShowBonus();

    int targetNumber = 0;
    int newTargetNumber = 0;
    int clickedButton = HIGHER;
    bool isSpin = false;
    std::vector<platform::SceneObject*> allObjects;
    std::int64_t bonusMoney = 0;
    int counter = 0;
    float timeCounter = 0.0f;
    std::array<int, RUNGS> bonusMoneyArr = PRIZES;
    float objjPosDiff = SLOT_SPACING;
};

}  // namespace game
