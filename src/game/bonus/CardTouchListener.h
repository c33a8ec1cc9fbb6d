#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace platform {
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game {

// The pick-the-card bonus: face-down cards; the one the player touches turns over to a drawn
// face that sets the bonus as a multiple of the bet (face 0: 15 times, face k: k + 1 times).
// Two seconds after the turn the bonus is paid and announced in the total-win popup.
class CardTouchListener : public platform::Component {
  public:
    static inline const char* const CARD_TAG = "Card";

    // Configured with the scene.
    std::vector<platform::SpritePtr> allCards;  // the faces a turned card can show
    platform::TextLabel* bonusText = nullptr;
    platform::SpritePtr CardSprite;  // the card back

    void OnEnable() override;
    void Update() override;

    void HidePickTheCardPanel();  // ends the game and pays the bonus
    // Picks `card` as a touch on it does (automatic play picks this way); false when it is no
    // card or a card has been picked already.
    bool PickCard(platform::SceneObject* card);

    static constexpr int TOP_FACE_FACTOR = 15;  // face 0; face k pays k + 1
    // The bonus a face pays at a bet.
    static constexpr int BonusOf(int face, int bet) {
        return face == 0 ? bet * TOP_FACE_FACTOR : bet * (face + 1);
    }

    // Read-only views for tests.
    bool picked() const { return isSelected; }
    int bonus() const { return bonusMoney; }

  private:
    void detechTouch();
    platform::TimedRoutine FlipCard(platform::SceneObject* target, platform::Vector3 toScale);

    bool isSelected = false;
    int bonusMoney = 0;
    platform::SceneObject* selectedCard = nullptr;
    int rndNo = 0;
};

}  // namespace game
