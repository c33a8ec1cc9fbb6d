#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
struct TextLabel;
}  // namespace platform

namespace game {

// The odd-or-even bonus: the player guesses whether a rolling number from 0 to 98 stops odd or
// even. Each right guess raises the bonus (2000 after the first, 1000 more for each further
// one); a wrong guess, the twelfth right one or the back key ends the game and pays what was
// reached, shows the result on the panel for a moment and hands straight back to the machine's
// after-spin steps.
class OddOrEven : public platform::Component {
  public:
    static constexpr int NUMBER_RANGE = 99;  // the rolling number runs from 0 to 98
    static constexpr float ROLL_STEP_SECONDS = 0.2f;
    static constexpr float STOP_SECONDS = 2.0f;   // from a guess to the last roll
    static constexpr float CHECK_SECONDS = 0.5f;  // the last number shown before the check
    static constexpr int BONUS_STEP = 1000;
    static constexpr int MOST_RIGHT_GUESSES = 12;
    static constexpr int ODD = 1;
    static constexpr int EVEN = 0;
    // The result stays on the panel this long before it closes back to the reels.
    static constexpr float RESULT_SECONDS = 2.5f;

    // Configured with the scene.
    platform::TextLabel* displayNo = nullptr;  // the rolling number; kept from the last game
    platform::TextLabel* bonusText = nullptr;
    platform::SceneObject* resultBanner = nullptr;  // the game's result, with a label

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnOdd();
    void OnEven();
    void HideOddOrEvenPanel();

    // For the screen's tests and tools.
    std::int64_t bonus() const { return bonusMoney; }
    int rightGuesses() const { return counter; }
    bool rolling() const { return IsRoutineRunning("GenrateRandNumber"); }
    bool announcing() const { return isAnnouncing; }

  private:
    void Guess(int button);
    void CheckGeneratedNum();
    platform::TimedRoutine GenrateRandNumber();
    platform::TimedRoutine WaitForStop();

    int rndNo = 0;
    int clickedButton = EVEN;
    bool isGuessFixed = false;  // from the press that starts a draw until its check
    bool isStop = false;
    int counter = 0;
    std::int64_t bonusMoney = 0;
    // Paid, with the result on the panel: guesses do nothing, and a second end (the back key)
    // closes the panel at once.
    bool isAnnouncing = false;
};

}  // namespace game
