// Crediting the win, the count-up, the popups sized to the win, and what follows a spin.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "game/audio/SoundManager.h"
#include "game/controls/GuiManager.h"
#include "game/controls/MenuController.h"
#include "game/controls/PopupGrowth.h"
#include "game/machine/LineManager.h"
#include "game/machine/Reel.h"
#include "game/machine/SlotMachine.h"
#include "game/machine/WinPopupBands.h"
#include "game/progression/ProgressBar.h"
#include "game/services/AdsManager.h"
#include "game/state/CONSTANT.h"
#include "game/state/Credits.h"
#include "game/state/GLOBAL.h"
#include "game/state/OwedCredits.h"
#include "game/state/TextFormat.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/leaderboard/Leaderboard.h"
#include "platform/random/Random.h"

namespace game {

namespace {

constexpr float kPopupHoldSeconds = 3.0f;
constexpr float kCountUpStepSeconds = 0.05f;
constexpr float kCountUpSteps = 50.0f;
constexpr float kLevelUpPause = 2.0f;
constexpr float kQuietWait = 1.1f;
constexpr float kBigWinFactor = 30.0f;

std::int64_t Credits(float amount) {
    return static_cast<std::int64_t>(amount);
}

}  // namespace

void SlotMachine::ShowTotalWin(float win) {
    const std::string text = FormatFloat(win);
    if (txtTotalWin != nullptr) {
        txtTotalWin->text = text;
    }
    // Only the banner on screen is seen; the others are written for when one opens.
    for (platform::TextLabel* amount : popupAmounts) {
        if (amount != nullptr) {
            amount->text = text;
        }
    }
}

void SlotMachine::ShowCredits() {
    if (txttotalCredits != nullptr) {
        txttotalCredits->text = std::to_string(static_cast<std::int64_t>(GLOBAL::totalCredit));
    }
}

float SlotMachine::SpinWinShown() const {
    const auto runChips =
        GLOBAL::isFreeSpinRunning ? static_cast<float>(GLOBAL::chipsInFreeSpin) : 0.0f;
    return runChips + GLOBAL::CurrentWin + static_cast<float>(spinBonusWin);
}

void SlotMachine::DisplayCredit() {
    isPopupDisplayed = false;
    // A count-up still running belongs to the last spin: it ends here as it would have.
    EndRunningCountUp();
    // The WIN box counts up from what it shows for this spin so far (nothing, a bonus game's
    // win, the free-spin run's total) to everything the spin has won.
    const float from = scoreToDisplay;
    countUpTarget = SpinWinShown();
    countUpStep = (countUpTarget - from) / kCountUpSteps;
    countUpReports = GLOBAL::CurrentWin > 0.0f;
    if (GLOBAL::CurrentWin > 0.0f) {
        SetShown(DoubleUpBtn, true);
        if (GLOBAL::freeSpin == 0) {
            DisplayPopUp();
        }
        // Credited (and stored) at once, settling what the spin owed; only the balance label
        // waits for the count-up.
        GLOBAL::ChangeCredit(
            Credits(GLOBAL::CurrentWin), LedgerReason::LineWin,
            [](platform::PrefsStore& prefs) { OwedCredits::SettleSpinWin(prefs); });
    } else {
        ShowCredits();
    }
    if (countUpTarget > from) {
        StartCoroutine("IncreaseCredit", IncreaseCredit());
    } else {
        scoreToDisplay = countUpTarget;
        ShowTotalWin(countUpTarget);
    }
}

void SlotMachine::StartSpinWinBox() {
    EndRunningCountUp();
    spinBonusWin = 0;
    scoreToDisplay = SpinWinShown();
}

void SlotMachine::AddBonusWinToSpin(std::int64_t win) {
    spinBonusWin = AddCredits(spinBonusWin, win);
    EndRunningCountUp();
    const float from = scoreToDisplay;
    countUpTarget = SpinWinShown();
    countUpStep = (countUpTarget - from) / kCountUpSteps;
    countUpReports = false;
    if (countUpTarget > from) {
        StartCoroutine("IncreaseCredit", IncreaseCredit());
    }
}

MachineSurface::WinBand SlotMachine::BonusWinBand(std::int64_t win) const {
    const std::int64_t totalBet =
        static_cast<std::int64_t>(GLOBAL::selectedbet) * GLOBAL::selectedLine;
    const WinPopupBand* band = totalBet > 0 ? WinPopupBandOf(win / totalBet) : nullptr;
    if (band == nullptr) {
        return {};
    }
    return {.popup = band->popup, .top = band->popup == TOP_WIN_POPUP_BAND.popup};
}

bool SlotMachine::CelebrationShowing() const {
    const auto shown = [](const platform::SceneObject* object) {
        return object != nullptr && object->activeInHierarchy();
    };
    if (std::any_of(popups.begin(), popups.end(), shown)) {
        return true;
    }
    const GuiManager* gui = GuiManager::instance;
    const ProgressBar* bar = ProgressBar::instance;
    return (gui != nullptr && shown(gui->winPopUp)) || (bar != nullptr && shown(bar->ProgressText));
}

void SlotMachine::DisplayPopUp() {
    const int bet = GLOBAL::selectedbet;
    const int times = bet > 0 ? static_cast<int>(GLOBAL::CurrentWin) / bet : 0;
    if (const WinPopupBand* band = WinPopupBandOf(times)) {
        if (SoundManager::instance != nullptr) {
            SoundManager::instance->PlayPopupSound(band->popup);
        }
        StartCoroutine("PlayPopUpAnimation",
                       PlayPopUpAnimation(popups[static_cast<std::size_t>(band->popup)]));
    }
    isPopupDisplayed = true;
}

platform::TimedRoutine SlotMachine::PlayPopUpAnimation(platform::SceneObject* popup) {
    isPopupAnimated = true;
    std::weak_ptr<platform::SceneObject> weak;
    if (popup != nullptr) {
        weak = popup->weak_from_this();
    }
    auto alive = [&weak] {
        const auto object = weak.lock();
        return object != nullptr && !object->isDestroyed();
    };
    PopupGrowth growth(popup);
    while (growth.Step(engine().time().deltaTime)) {
        co_await platform::WaitForFrame{};
    }
    DisplayCoinParticle();
    if (popup != nullptr && popup == popups[static_cast<std::size_t>(TOP_WIN_POPUP_BAND.popup)]) {
        CelebrateTopBand();
    }
    co_await platform::WaitForSeconds{kPopupHoldSeconds};
    if (alive()) {
        popup->SetActive(false);
    }
    StopParticle();
    isPopupAnimated = false;
    if (!isPopupDisplayed) {
        DisplayPopUp();
    }
    if (GLOBAL::CurrentWin > 0.0f && !isDoubleUpActivated && !isPopupAnimated) {
        SetShown(DoubleUpBtn, true);
    }
    if (GLOBAL::freeSpin == 0 && GLOBAL::autoSpin == 0 && !isBonusActive) {
        enableSpinBtn();
    }
}

platform::TimedRoutine SlotMachine::IncreaseCredit() {
    co_await platform::WaitForSeconds{kCountUpStepSeconds};
    // A step too small for a large float would never reach the end.
    if (!(scoreToDisplay + countUpStep > scoreToDisplay)) {
        FinishCountUp();
        co_return;
    }
    scoreToDisplay += countUpStep;
    ShowTotalWin(scoreToDisplay);
    if (scoreToDisplay < countUpTarget) {
        StartCoroutine("IncreaseCredit", IncreaseCredit());
        co_return;
    }
    FinishCountUp();
}

void SlotMachine::EndRunningCountUp() {
    if (IsRoutineRunning("IncreaseCredit")) {
        StopCoroutine("IncreaseCredit");
        FinishCountUp();
    }
}

void SlotMachine::FinishCountUp() {
    scoreToDisplay = countUpTarget;
    ShowTotalWin(countUpTarget);
    ShowCredits();
    if (!countUpReports) {
        return;
    }
    countUpReports = false;
    platform::Leaderboard* leaderboard = platform::Services::leaderboard();
    if (platform::Services::device().platform() == platform::PlatformKind::IPhonePlayer &&
        leaderboard != nullptr && leaderboard->isSignedIn()) {
        ReportScore(GLOBAL::totalCredit, GuiManager::GetLeaderboardID());
    }
}

void SlotMachine::DisplayCoinParticle() {
    if (coinParticles.empty()) {
        return;
    }
    const int pick = platform::Services::random().Range(0, static_cast<int>(coinParticles.size()));
    if (platform::ParticleEffect* shower = coinParticles[static_cast<std::size_t>(pick)]) {
        shower->Play();
    }
}

void SlotMachine::CelebrateTopBand() {
    for (platform::ParticleEffect* shower : coinParticles) {
        if (shower != nullptr) {
            shower->Play();
        }
    }
}

void SlotMachine::StopParticle() {
    for (platform::ParticleEffect* shower : coinParticles) {
        if (shower != nullptr) {
            shower->Stop();
        }
    }
    for (platform::ParticleEffect* shower : resultCoinParticles) {
        if (shower != nullptr) {
            shower->Stop();
        }
    }
}

void SlotMachine::CheckForNextSpin() {
    if (GLOBAL::freeSpin > 0) {
        StartCoroutine("WaitForFreeSpin", WaitForFreeSpin());
        return;
    }
    if (GLOBAL::isFreeSpinRunning) {
        GLOBAL::isFreeSpinRunning = false;
        // The run is over: its counter would stay behind the result otherwise.
        if (txtFreeSpin != nullptr) {
            txtFreeSpin->text.clear();
        }
        freeSpinResultChips = GLOBAL::chipsInFreeSpin;
        if (freeSpinMoneyWon != nullptr) {
            freeSpinMoneyWon->text = "Congratulation You Won \n" +
                                     std::to_string(GLOBAL::chipsInFreeSpin) +
                                     " Chips In Free Spin";
        }
        // The run's state leaves the store together with the payout.
        GLOBAL::ChangeCredit(GLOBAL::chipsInFreeSpin, LedgerReason::FreeSpinChips,
                             [](platform::PrefsStore&) { GLOBAL::StoreFreeSpinRun(false, 0); });
        GLOBAL::chipsInFreeSpin = 0;
        ShowCredits();
        StartCoroutine("displayFreeSpinPopup", displayFreeSpinPopup());
        return;
    }
    if (GLOBAL::autoSpin > 0) {
        const bool leveledUp =
            ProgressBar::instance != nullptr && ProgressBar::instance->CheckForFilledProgressBar();
        if (leveledUp) {
            Invoke("performNextAutoSpin", kLevelUpPause, [this] { performNextAutoSpin(); });
        } else {
            performNextAutoSpin();
        }
        return;
    }
    if (!isPopupAnimated) {
        enableSpinBtn();
    }
}

platform::TimedRoutine SlotMachine::WaitForFreeSpin() {
    float wait = kQuietWait;
    if (isPopupAnimated) {
        const float bets = GLOBAL::selectedbet != 0
                               ? GLOBAL::CurrentWin / static_cast<float>(GLOBAL::selectedbet)
                               : 0.0f;
        wait = bets > kBigWinFactor ? 2.0f * static_cast<float>(animationtime)
                                    : static_cast<float>(animationtime) + 1.0f;
    } else if (GLOBAL::CurrentWin > 0.0f) {
        wait = static_cast<float>(animationtime);
    }
    co_await platform::WaitForSeconds{wait + 1.0f};
    // A spin the game starts by itself waits for an advert to close: the advert takes every
    // touch and key, so under it the player could neither watch the bets go nor press STOP.
    while (AdsManager::AdvertOnScreen()) {
        co_await platform::WaitForFrame{};
    }
    if (instance != nullptr) {
        instance->SpinSlotMachine();
    }
    if (LineManager::instance != nullptr) {
        LineManager::instance->DisableAllLines();
    }
}

void SlotMachine::performNextAutoSpin() {
    StartCoroutine("WaitForAutoSpin", WaitForAutoSpin());
    if (MenuController::insance != nullptr) {
        SetShown(MenuController::insance->StopBtn, true);
    }
}

platform::TimedRoutine SlotMachine::WaitForAutoSpin() {
    float wait = kQuietWait;
    if (isPopupAnimated) {
        wait = static_cast<float>(animationtime) + 1.0f;
    } else if (GLOBAL::CurrentWin > 0.0f) {
        wait = static_cast<float>(animationtime);
    }
    co_await platform::WaitForSeconds{wait + 1.0f};
    while (AdsManager::AdvertOnScreen()) {  // as a free spin does
        co_await platform::WaitForFrame{};
    }
    if (GLOBAL::autoSpin <= 0) {
        if (MenuController::insance != nullptr) {
            SetShown(MenuController::insance->StopBtn, false);
        }
        platform::LogLine("4");
        enableSpinBtn();
        co_return;
    }
    if (instance != nullptr) {
        instance->SpinSlotMachine();
    }
    if (LineManager::instance != nullptr) {
        LineManager::instance->DisableAllLines();
    }
}

platform::TimedRoutine SlotMachine::displayFreeSpinPopup() {
    // A level-up has just emptied the bar: let its message be seen first.
    if (ProgressBar::instance != nullptr && ProgressBar::instance->ProgressBg != nullptr &&
        ProgressBar::instance->ProgressBg->localScale.x == 0.0f) {
        co_await platform::WaitForSeconds{kLevelUpPause};
    }
    PopupGrowth growth(popups[FREE_SPIN_RESULT_POPUP]);
    while (growth.Step(engine().time().deltaTime)) {
        co_await platform::WaitForFrame{};
    }
    // Coins rain beside the result, never over its words, and only for a run that won. The
    // shower draw of the other popups is still made, so a seeded game plays on as it always has.
    if (!coinParticles.empty()) {
        platform::Services::random().Range(0, static_cast<int>(coinParticles.size()));
    }
    if (freeSpinResultChips > 0) {
        for (platform::ParticleEffect* shower : resultCoinParticles) {
            if (shower != nullptr) {
                shower->Play();
            }
        }
    }
}

void SlotMachine::continueGameAfterFreeSpin() {
    SetShown(popups[FREE_SPIN_RESULT_POPUP], false);
    StopParticle();
    CheckForNextSpin();
}

void SlotMachine::StopSlotMachine() {
    if (MenuController::insance != nullptr) {
        SetShown(MenuController::insance->StopBtn, false);
    }
    GLOBAL::autoSpin = 0;
}

void SlotMachine::ReportScore(std::int64_t score, std::string leaderboardID) {
    platform::LogLine("Reporting score " + std::to_string(score) + " on leaderboard " +
                      leaderboardID);
    platform::Leaderboard* leaderboard = platform::Services::leaderboard();
    if (leaderboard == nullptr) {
        return;
    }
    // The completion may come after the screen is gone: it only writes the log.
    leaderboard->ReportScore(score, std::move(leaderboardID), [](bool success) {
        platform::LogLine(success ? "Reported score successfully" : "Failed to report score");
    });
}

void SlotMachine::OnDoubleUpOpened() {
    StopAllCoroutines();
    // The stopped routines would have closed their popups and the coin shower, and counted the
    // win up to the end; the double-up game takes over the decision of what comes next, so no
    // delayed next-step call may fire while it is open.
    for (int index = 0; index < FREE_SPIN_RESULT_POPUP; ++index) {
        SetShown(popups[static_cast<std::size_t>(index)], false);
    }
    StopParticle();
    isPopupAnimated = false;
    isPopupDisplayed = true;
    CancelInvoke("CheckForNextSpin");
    CancelInvoke("performNextAutoSpin");
    isHandBackPending = true;
    ShowTotalWin(GLOBAL::CurrentWin);
    ShowCredits();
    // Pulses stopped half-way would leave symbols enlarged.
    for (int i = 0; i < CONSTANT::REEL_COUNT; ++i) {
        if (Reel* reel = ReelAt(i)) {
            for (platform::SceneObject* symbol : reel->objectList) {
                symbol->localScale = platform::Vector3::one();
            }
        }
    }
}

}  // namespace game
