// One spin: credit check and debit, the reels set moving, the timed stops, the symbol grid, and
// the fixed order of the steps that follow.
#include <string>

#include "game/audio/SoundManager.h"
#include "game/controls/GuiManager.h"
#include "game/controls/MenuController.h"
#include "game/machine/LineManager.h"
#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/machine/SlotMachine.h"
#include "game/menus/MessagePopupScript.h"
#include "game/menus/PlayerMessages.h"
#include "game/progression/ProgressBar.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/GameRecords.h"
#include "game/state/OwedCredits.h"
#include "platform/Services.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefsStore.h"

namespace game {

namespace {

constexpr float kStopDelayStep = 0.1f;
// The grid is read this many times the last stop delay after the last reel was told to stop,
// by which time every reel has snapped (a reel snaps within three frames).
constexpr float kSettleFactor = 1.2f;

std::int64_t SpinCost() {
    // The product is taken in 32 bits, as the bet controls show it.
    return static_cast<std::int64_t>(GLOBAL::selectedLine * GLOBAL::selectedbet);
}

}  // namespace

bool SlotMachine::isEnoughCredit() const {
    return static_cast<std::int64_t>(GLOBAL::totalCredit) - SpinCost() >= 0;
}

void SlotMachine::SpinSlotMachine() {
    // Only a free spin goes without a debit, so any spin that will be debited is checked, even
    // the paid spin that follows a free-spin run cut short by leaving the machine.
    if (GLOBAL::freeSpin <= 0 && !isEnoughCredit()) {
        platform::LogLine("Not Enough Money");
        RefuseSpin(player_messages::NOT_ENOUGH_CREDITS);
        return;
    }
    // The debit comes first: a bet the store cannot keep would come back at the next start, so
    // such a spin does not happen at all.
    const bool paidSpin = GLOBAL::freeSpin <= 0;
    recordedStart = {.theme = GLOBAL::selectedTheme,
                     .lines = GLOBAL::selectedLine,
                     .betPerLine = GLOBAL::selectedbet,
                     .free = !paidSpin,
                     .automatic = GLOBAL::autoSpin > 0,
                     .balanceBefore = GLOBAL::totalCredit};
    if (!CalculateCredit()) {
        RefuseSpin(GLOBAL::SAVE_FAILED_MESSAGE);
        return;
    }
    ++spinsStarted;
    lastSpinTally = spinTally;
    spinTally = {.paid = paidSpin, .bet = GLOBAL::selectedbet};
    EndLastSpinFollowUps();
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayRollingSound();
    }
    if (LineManager::instance != nullptr) {
        LineManager::instance->DisableAllLines();
    }
    if (paidSpin && ProgressBar::instance != nullptr) {
        ProgressBar::instance->WinningProgress();
    }
    SetShown(DoubleUpBtn, false);
    if (MenuController::insance != nullptr) {
        SetShown(MenuController::insance->AutoSpinMenu, false);
    }
    disableSpinBtn();
    for (int i = 0; i < CONSTANT::REEL_COUNT; ++i) {
        if (Reel* reel = ReelAt(i)) {
            reel->isStop = false;
            reel->reelSpeed = static_cast<float>(i) * REEL_SPEED_STEP + speed;
            reel->SpinReel();
        }
    }
    StartCoroutine("WaitForStopSlot", WaitForStopSlot());
}

// Whatever the last spin left running belongs to a spin that is over once a new one starts. A
// popup that was already showing when that spin's after-spin steps ran (the bonus popup, when
// the bonus game hands back quickly) overlaps the popup those steps open: the first to close
// clears the popup flag and gives the spin button back while the other still runs. Left alone,
// the other popup closing, or the delayed next-step decision, would give the button back again
// in the middle of the new spin and let a second spin run over it.
void SlotMachine::EndLastSpinFollowUps() {
    CancelInvoke("CheckForNextSpin");
    CancelInvoke("performNextAutoSpin");
    // When called from one of these two, the stop takes effect at the end of its current step.
    StopCoroutine("WaitForAutoSpin");
    StopCoroutine("WaitForFreeSpin");
    if (IsRoutineRunning("PlayPopUpAnimation")) {
        StopCoroutine("PlayPopUpAnimation");
        for (int index = 0; index < FREE_SPIN_RESULT_POPUP; ++index) {
            SetShown(popups[static_cast<std::size_t>(index)], false);
        }
        StopParticle();
        isPopupAnimated = false;
    }
}

// A refused spin ends any run of automatic spins at once (it could not go on either) and gives
// the controls back, and the player is told why nothing turns.
void SlotMachine::RefuseSpin(const std::string& message) {
    GLOBAL::autoSpin = 0;
    if (MenuController::insance != nullptr) {
        SetShown(MenuController::insance->StopBtn, false);
    }
    enableSpinBtn();
    if (MessagePopupScript::Instance() != nullptr) {
        MessagePopupScript::Instance()->DisplayPopupWithMessage(message);
    }
}

bool SlotMachine::CalculateCredit() {
    // The spin's record starts with its bet, in the bet's own transaction.
    if (GLOBAL::freeSpin <= 0 && !GameRecords::StartPaidSpin(recordedStart, SpinCost())) {
        return false;
    }
    if (GLOBAL::freeSpin > 0) {
        GameRecords::StartFreeSpin(recordedStart);
    }
    GLOBAL::CurrentWin = 0.0f;
    if (GLOBAL::freeSpin > 0) {
        if (txtFreeSpin != nullptr) {
            txtFreeSpin->text = "Enjoy " + std::to_string(GLOBAL::freeSpin) + " Free spin";
        }
        GLOBAL::freeSpin -= 1;
    } else if (GLOBAL::autoSpin > 0) {
        if (txtFreeSpin != nullptr) {
            txtFreeSpin->text = std::to_string(GLOBAL::autoSpin) + " Auto Spin";
        }
        GLOBAL::autoSpin -= 1;
    } else if (txtFreeSpin != nullptr) {
        txtFreeSpin->text.clear();
    }
    StartSpinWinBox();
    DisplayCredit();
    return true;
}

platform::TimedRoutine SlotMachine::WaitForStopSlot() {
    co_await platform::WaitForSeconds{CONSTANT::SPIN_SLOT_TIME};
    reelNo = 0;
    reelStopTime = CONSTANT::SPIN_SLOT_TIME;
    StartCoroutine("StopAllReel", StopAllReel());
}

platform::TimedRoutine SlotMachine::StopAllReel() {
    co_await platform::WaitForSeconds{reelStopTime};
    if (Reel* reel = ReelAt(reelNo)) {
        reel->isStop = true;
    }
    ++reelNo;
    if (reelNo < CONSTANT::REEL_COUNT) {
        reelStopTime += kStopDelayStep;
        StartCoroutine("StopAllReel", StopAllReel());
        co_return;
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->StopRollingSound();
    }
    co_await platform::WaitForSeconds{reelStopTime * kSettleFactor};
    SetAllCurrentReelObjects();
    CheckingForWin();
}

void SlotMachine::SetAllCurrentReelObjects() {
    for (int reel = 0; reel < CONSTANT::REEL_COUNT; ++reel) {
        const Reel* strip = ReelAt(reel);
        for (int row = 0; row < GRID_ROWS; ++row) {
            int kind = 0;
            if (strip != nullptr && row < static_cast<int>(strip->objectList.size())) {
                if (const auto* symbol = strip->objectList[static_cast<std::size_t>(row)]
                                             ->GetComponent<ReelObject>()) {
                    kind = symbol->objectType;
                }
            }
            slotObjects[static_cast<std::size_t>(row)][static_cast<std::size_t>(reel)] = kind;
        }
    }
}

void SlotMachine::PrformSpinOverActions() {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayGamePlaySound();
    }
    isBonusActive = false;
    EvaluateScatters();
    EvaluatePaylines();
    if (GLOBAL::isFreeSpinRunning) {
        // The spin's line wins went into the run's chips: what it owed is booked there.
        const std::int64_t chips = GLOBAL::chipsInFreeSpin;
        GLOBAL::ChangeCredit(0, LedgerReason::FreeSpinChips, [chips](platform::PrefsStore& prefs) {
            GLOBAL::StoreFreeSpinRun(true, chips);
            OwedCredits::SettleSpinWin(prefs);
        });
    }
    if (LineManager::instance != nullptr) {
        LineManager::instance->TurnBasedLineDisplay();
    }
    if (GuiManager::instance != nullptr) {
        GuiManager::instance->StoreGameMoney();
    }
    DisplayCredit();
    if (MenuController::insance != nullptr) {
        SetShown(MenuController::insance->StopBtn, false);
    }
    if (isPopupAnimated) {
        Invoke("CheckForNextSpin", static_cast<float>(animationtime),
               [this] { CheckForNextSpin(); });
    } else {
        CheckForNextSpin();
    }
}

}  // namespace game
