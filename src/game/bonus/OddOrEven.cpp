#include "game/bonus/OddOrEven.h"

#include <string>

#include "game/bonus/BonusHandBack.h"
#include "game/menus/PlayerMessages.h"
#include "game/state/GameRecords.h"
#include "game/state/OwedCredits.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"

namespace game {
namespace {

constexpr const char* kGenrateRandNumber = "GenrateRandNumber";
constexpr const char* kWaitForStop = "WaitForStop";
constexpr const char* kCloseAfterResult = "CloseAfterResult";

void Show(platform::TextLabel* label, std::int64_t value) {
    if (label != nullptr) {
        label->text = std::to_string(value);
    }
}

}  // namespace

void OddOrEven::OnEnable() {
    isGuessFixed = false;
    counter = 0;
    bonusMoney = 0;
    Show(bonusText, bonusMoney);
    isAnnouncing = false;
    if (resultBanner != nullptr) {
        resultBanner->SetActive(false);
    }
}

void OddOrEven::OnDisable() {
    CancelInvoke(kCloseAfterResult);
}

void OddOrEven::Update() {
    if (engine().input().backKeyDown) {
        HideOddOrEvenPanel();
    }
}

void OddOrEven::OnOdd() {
    Guess(ODD);
}

void OddOrEven::OnEven() {
    Guess(EVEN);
}

// The press that starts a draw fixes its guess. Later presses, until the check of that draw, are
// ignored: the final number is on screen for half a second before the check, and a guess made
// after seeing it would be no guess.
void OddOrEven::Guess(int button) {
    // The game is over once its result shows.
    if (isGuessFixed || isAnnouncing) {
        return;
    }
    isGuessFixed = true;
    isStop = false;
    clickedButton = button;
    StartCoroutine(kGenrateRandNumber, GenrateRandNumber());
    StartCoroutine(kWaitForStop, WaitForStop());
}

platform::TimedRoutine OddOrEven::GenrateRandNumber() {
    co_await platform::WaitForSeconds{ROLL_STEP_SECONDS};
    rndNo = platform::Services::random().Range(0, NUMBER_RANGE);
    Show(displayNo, rndNo);
    if (isStop) {
        co_await platform::WaitForSeconds{CHECK_SECONDS};
        CheckGeneratedNum();
        co_return;
    }
    StartCoroutine(kGenrateRandNumber, GenrateRandNumber());
}

platform::TimedRoutine OddOrEven::WaitForStop() {
    co_await platform::WaitForSeconds{STOP_SECONDS};
    isStop = true;
}

void OddOrEven::CheckGeneratedNum() {
    StopCoroutine(kGenrateRandNumber);
    isGuessFixed = false;
    if (rndNo % 2 != clickedButton) {
        GameRecords::BonusStep({clickedButton, rndNo, bonusMoney});
        platform::LogLine("Loose...  Game Over!!!!");
        HideOddOrEvenPanel();
        return;
    }
    platform::LogLine("You win");
    counter += 1;
    bonusMoney = static_cast<std::int64_t>(BONUS_STEP) * counter + BONUS_STEP;
    GameRecords::BonusStep({clickedButton, rndNo, bonusMoney});
    OwedCredits::OweBonusWin(bonusMoney);
    Show(bonusText, bonusMoney);
    if (counter >= MOST_RIGHT_GUESSES) {
        HideOddOrEvenPanel();
    }
}

// The game is paid at its end, then says how it went (rounds and pay) on its own panel before
// it hands back to the reels; the back key, or any second end, hands back at once.
void OddOrEven::HideOddOrEvenPanel() {
    StopAllCoroutines();
    if (isAnnouncing) {
        CancelInvoke(kCloseAfterResult);
        isAnnouncing = false;
        CloseBonusPanel(gameObject(), bonusMoney, BonusReturn::StraightToMachine);
        return;
    }
    PayBonusGameWin(bonusMoney);
    if (resultBanner == nullptr) {
        CloseBonusPanel(gameObject(), bonusMoney, BonusReturn::StraightToMachine);
        return;
    }
    isAnnouncing = true;
    resultBanner->SetActive(true);
    if (platform::TextLabel* label = resultBanner->label()) {
        label->text = player_messages::OddOrEvenResult(counter, bonusMoney);
    }
    Invoke(kCloseAfterResult, RESULT_SECONDS, [this] { HideOddOrEvenPanel(); });
}

}  // namespace game
