/*
 * Keeps the level bar's fill, adds to it for spins and turns a full bar into a level and a reward.
 * The fill lives in ProgressBg's horizontal scale: Start loads it from the store, WinningProgress
 * schedules a delayed addition, and CheckForFilledProgressBar, a separate call, pays out once the
 * scale reaches 1. The fill is saved after an addition, with the payout and on disable.
 * GetFilledProgressMoney relies on its caller having checked ProgressBg.
 */
#include "game/progression/ProgressBar.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

#include "game/controls/MenuController.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/MachineSurface.h"
#include "game/state/StoredRange.h"
#include "platform/Services.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

// Level range in which each theme's own progress counts, by theme - 1.
struct LevelRange {
    int first;
    int last;
};
// Both ends are inclusive and the ranges leave no gap from 1 to 89. checkForProgress indexes this
// with theme - 1, so each theme needs an entry.
constexpr LevelRange kThemeLevels[] = {{1, 29}, {30, 59}, {60, 89}};

// Clamped so that an out-of-range theme still picks a valid entry: 0 gives index 0, while 3 and 7
// both give 2.
std::size_t ThemeIndex() {
    return static_cast<std::size_t>(std::clamp(GLOBAL::selectedTheme - 1, 0, 2));
}

}  // namespace

void ProgressBar::Start() {
    instance.Set(this);
    if (progressAnimation != nullptr) {
        progressAnimation->SetActive(false);
    }
    setDiamondsAndProgressBar();
}

void ProgressBar::OnEnable() {
    if (ProgressText != nullptr) {
        ProgressText->SetActive(false);
    }
}

void ProgressBar::OnDisable() {
    if (ProgressBg != nullptr && fillLoaded) {
        platform::Services::prefs().SetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING,
                                             ProgressBg->localScale.x);
    }
}

void ProgressBar::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void ProgressBar::WinningProgress() {
    if (progressAnimation != nullptr) {
        // Switching it off first makes the next call a real change even while the last spin's
        // animation is still active.
        progressAnimation->SetActive(false);
        progressAnimation->SetActive(true);
    }
    StartCoroutine("IncreseProgress", IncreseProgress());
}

platform::TimedRoutine ProgressBar::IncreseProgress() {
    co_await platform::WaitForSeconds{PROGRESS_DELAY};
    if (ProgressBg == nullptr) {
        co_return;
    }
    const int row =
        MenuController::Instance() != nullptr
            ? MenuController::Instance()->getFirstIndex()
            : MenuController::BetRowFor(GLOBAL::getLevelNumber(), GLOBAL::selectedTheme);
    const float topBet = static_cast<float>(
        CONSTANT::betList[static_cast<std::size_t>(row)][CONSTANT::BET_ROWS - 1]);
    // A bet of 500 with a top bet of 1000 adds 500 / 25000 = 0.02, so about fifty such spins fill
    // an empty bar.
    progress = static_cast<float>(GLOBAL::selectedbet) / (topBet * SPINS_AT_TOP_BET);
    ProgressBg->localScale.x += progress;
    // Anything beyond a full bar is dropped: 0.99 + 0.02 becomes 1, which
    // CheckForFilledProgressBar accepts as full.
    if (ProgressBg->localScale.x > 1.0f) {
        ProgressBg->localScale = {1.0f, 1.0f, 0.0f};
    }
    platform::Services::prefs().SetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING,
                                         ProgressBg->localScale.x);
}

bool ProgressBar::CheckForFilledProgressBar() {
    if (ProgressBg == nullptr || ProgressBg->localScale.x < 1.0f) {
        return false;
    }
    GetFilledProgressMoney();
    // Has to follow the payout, since that is what raises the level.
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->displayLevelNumber();
    }
    return true;
}

void ProgressBar::GetFilledProgressMoney() {
    const int level = GLOBAL::getLevelNumber();
    ProgressBg->localScale = {0.0f, 1.0f, 0.0f};
    // The amount follows the selected theme, not the level. At MAX_LEVEL the level stays where it
    // is, but the reward is still paid and the bar emptied.
    const int reward = CONSTANT::PROGRESS_PRICES[ThemeIndex()];
    // The raised level, its reward and the emptied bar are one change: a kill keeps all three
    // or none, so a level is never paid twice.
    const int raised = std::min(level + 1, GLOBAL::MAX_LEVEL);
    GLOBAL::ChangeCredit(reward, LedgerReason::LevelReward, [raised](platform::PrefsStore& prefs) {
        GLOBAL::setLevelNumber(raised);
        prefs.SetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.0f);
    });
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->ShowCredits();
    }

    if (ProgressText != nullptr) {
        if (platform::TextLabel* label = ProgressText->label()) {
            label->text = "Congratulation !\n You won \n" + std::to_string(reward) +
                          " coins \n now you are on level " + std::to_string(raised);
        }
        ProgressText->SetActive(true);
    }
    if (MenuController::Instance() != nullptr) {
        MenuController::Instance()->setProperBetIndex();
    }
    // From the next frame on: the message is on screen for a frame before a touch can dismiss it.
    Invoke("setTransperentBgActive", 0.0f, [this] { setTransperentBgActive(); });
}

void ProgressBar::setDiamondsAndProgressBar() {
    if (ProgressBg == nullptr) {
        return;
    }
    const float fill = StoredRange::Fill(
        CONSTANT::CURRENT_DIAMOND_SCALE_STRING,
        platform::Services::prefs().GetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.0f));
    ProgressBg->localScale = {fill, 1.0f, 1.0f};
    fillLoaded = true;
}

void ProgressBar::HideText() {
    if (transperentBg != nullptr) {
        transperentBg->SetActive(false);
    }
    if (ProgressText != nullptr) {
        ProgressText->SetActive(false);
    }
}

void ProgressBar::setTransperentBgActive() {
    if (transperentBg != nullptr) {
        transperentBg->SetActive(true);
    }
}

// The stored number is one higher than the returned one: a missing key is created as 1 and read as
// 0, and a stored 5 gives 4. The lower bound of 1 keeps the result from going negative.
int ProgressBar::getCurrentDiamond() {
    platform::PrefsStore& prefs = platform::Services::prefs();
    const std::string& key = CONSTANT::CURRENT_DIAMOND_STRING[ThemeIndex()];
    if (!prefs.HasKey(key)) {
        prefs.SetInt(key, 1);
    }
    return StoredRange::Clamp(key, prefs.GetInt(key, 1), 1, std::numeric_limits<int>::max()) - 1;
}

// Theme 2 counts at levels 30 to 59, so 29 or 60 gives false. Unlike in ThemeIndex, an unknown
// theme is refused rather than clamped, and this must happen before the table is indexed.
bool ProgressBar::checkForProgress() {
    const int theme = GLOBAL::selectedTheme;
    if (theme < 1 || theme > CONSTANT::THEME_COUNT) {
        return false;
    }
    const int level = GLOBAL::getLevelNumber();
    const LevelRange& range = kThemeLevels[theme - 1];
    return level >= range.first && level <= range.last;
}

}  // namespace game
