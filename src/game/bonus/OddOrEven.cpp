#include "game/bonus/OddOrEven.h"

#include <string>

#include "game/bonus/BonusHandBack.h"
#include "game/bonus/OwedCredits.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"

namespace game {
namespace {

constexpr const char* kGenrateRandNumber = "GenrateRandNumber";
constexpr const char* kWaitForStop = "WaitForStop";

void Show(platform::TextLabel* label, std::int64_t value) {
    if (label != nullptr) {
        label->text = std::to_string(value);
    }
}

}  // namespace

void OddOrEven::OnEnable() {
    counter = 0;
    bonusMoney = 0;
    Show(bonusText, bonusMoney);
}

void OddOrEven::Update() {
    if (engine().input().backKeyDown) {
        HideOddOrEvenPanel();
    }
}

void OddOrEven::OnOdd() {
    isStop = false;
    clickedButton = ODD;
    Guess(clickedButton);
}

void OddOrEven::OnEven() {
    clickedButton = EVEN;
    isStop = false;
    Guess(clickedButton);
}

// The buttons stay live while a number rolls: every press starts one more roll and one more
// stop timer, and whichever timer fires first makes every roll final.
void OddOrEven::Guess(int /*button*/) {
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
    if (rndNo % 2 != clickedButton) {
        platform::LogLine("Loose...  Game Over!!!!");
        HideOddOrEvenPanel();
        return;
    }
    platform::LogLine("You win");
    counter += 1;
    bonusMoney = static_cast<std::int64_t>(BONUS_STEP) * counter + BONUS_STEP;
    OwedCredits::OweBonusWin(bonusMoney);
    Show(bonusText, bonusMoney);
    if (counter >= MOST_RIGHT_GUESSES) {
        HideOddOrEvenPanel();
    }
}

void OddOrEven::HideOddOrEvenPanel() {
    StopAllCoroutines();
    HandBackBonusWin(gameObject(), bonusMoney, BonusReturn::StraightToMachine);
}

}  // namespace game
