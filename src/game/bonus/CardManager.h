#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Sprite.h"
#include "platform/core/Template.h"

namespace platform {
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game {

// The double-up card game: the whole current win is put at stake on a face-down card. A right
// colour doubles it, a right face quadruples it and deals a fresh card to gamble again; a wrong
// guess loses it. The result popup pays what is left and hands the machine its next spin.
//
// The outcome is drawn the moment a guess is pressed; the card animations only show it.
class CardManager : public platform::Component {
  public:
    // Configured with the scene.
    platform::Template cardPrefeb;                 // shows the card back; turned to a face
    platform::SceneObject* topCollider = nullptr;  // over the six guess buttons while blocked
    platform::TextLabel* txtWin = nullptr;         // the amount at stake
    platform::Vector3 initPos{};                   // where every new card is made
    platform::Vector3 toPos{};                     // the pile of played cards
    // The faces: 0 and 2 black, 1 and 3 red; only the first four are dealt.
    std::vector<platform::SpritePtr> allCards;
    platform::SceneObject* generatedCardParent = nullptr;  // holds the cards of this game only
    platform::SceneObject* winPopUp = nullptr;             // child "txtMessage" carries a label
    platform::TextLabel* txtFactor = nullptr;     // "x2" or "x4" over the stake as it grows
    platform::SceneObject* wrongGuess = nullptr;  // the word on the card a wrong guess turned up

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The guess buttons.
    void OnBlackButtonClicked();
    void OnRedButtonClicked();
    void OnBlack1ButtonClicked();
    void OnRed1ButtonClicked();
    void OnBlack2ButtonClicked();
    void OnRed2ButtonClicked();

    void HideDoubleUpPanel();       // ends the gamble with the result popup
    void continueGameAfterPopup();  // pays what is left and returns to the machine
    platform::TimedRoutine PlayPopUpAnimation(platform::SceneObject* target);
    platform::TimedRoutine MoveCardAnimation(platform::SceneObject* target,
                                             platform::Vector3 toPos);

    // Read-only views for tests and the screen tour.
    float stake() const { return totalWin; }
    platform::SceneObject* card() const { return currentCard; }

  private:
    void ShowScore();
    void CreateNewCard();
    void checkForWinDouble();
    void checkForWinQuadruple();
    // What both checks share once the face is drawn: the stake for a guess that was `right`,
    // grown by `factor`, or lost. false when the store refused it: the guess does not count
    // (the card is not turned).
    bool SettleGuess(bool right, float factor, int guess);
    platform::TimedRoutine FlipCard(platform::SceneObject* target, platform::Vector3 toScale);
    void DisplayGameScene();
    // What the player sees of a guess at once: the factor over the grown stake for a while,
    // or the word on a wrong card with its sound.
    void FlashFactor(float factor);
    void ShowWrongGuess();
    void ClearVerdicts();
    // The stake could not be saved as taken (the store refused the write): the game does not
    // start, the player is told why and the machine goes on with the win in the balance. Runs
    // inside the panel's activation, so the panel never takes a guess without a stake.
    void RefuseUnsavedStake();

    int randomNo = 0;
    int buttonNo = 0;
    bool isRight = false;
    float totalWin = 0.0f;
    platform::SceneObject* currentCard = nullptr;
};

}  // namespace game
