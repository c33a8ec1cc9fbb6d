/*
 * Runs the theme choice and the bonus countdown. OnEnable dims and locks themes by the current
 * level and starts the timer routine, which refreshes the text, waits a second and starts itself
 * again. The theme handlers either set GLOBAL::selectedTheme and open the machine or show the
 * level a theme needs. The period is stored under two keys, COUNTDOWN_START and PERIOD_START;
 * RestartPeriod rewrites both when it runs out or its start is unusable, and BonusManager reads
 * the second.
 */
#include "game/progression/ThemeManager.h"

#include <optional>

#include "game/menus/Loader.h"
#include "game/progression/BonusManager.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredKeys.h"
#include "platform/Services.h"
#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

constexpr float kLockedAlpha = 0.5f;
constexpr float kTimerStepSeconds = 1.0f;
// A countdown this close to its end counts as run out.
constexpr double kEndToleranceMilliseconds = 1.0;

// An unreadable stored value has been reported by the reader already; an empty one has not.
void LogMissingStart(const std::string& key) {
    if (platform::Services::prefs().GetString(key).empty()) {
        platform::LogLine("Timed bonus: no period start under \"" + key +
                          "\"; a new bonus period starts now");
    }
}

}  // namespace

void ThemeManager::OnEnable() {
    HideUnlockMessage();
    const int unlocked = GetUnlockedTheme();
    for (int k = 0; k < CONSTANT::THEME_COUNT; ++k) {
        // With two themes unlocked, entries 0 and 1 are open and entry 2 is dimmed and locked.
        const bool open = k < unlocked;
        const auto index = static_cast<std::size_t>(k);
        if (Themes[index] != nullptr && Themes[index]->sprite() != nullptr) {
            Themes[index]->sprite()->color = platform::Color::white(open ? 1.0f : kLockedAlpha);
        }
        if (themeLocks[index] != nullptr) {
            themeLocks[index]->SetActive(!open);
        }
    }

    // The wording is picked here and reused by the timer steps until the next enable.
    const bool given = platform::Services::prefs().GetInt(stored_keys::BONUS_GIVEN, 0) == 1;
    stringToDisplay = given ? "Next Bonus After :\n" : "Bonus Available Till :\n";
    StartCoroutine("takeStringForBonusTimer", takeStringForBonusTimer());
}

void ThemeManager::Start() {
    if (txtBonusTimerMsg != nullptr) {
        txtBonusTimerMsg->text = " ";
    }
    platform::PrefsStore& prefs = platform::Services::prefs();
    const platform::DateTime now = platform::Services::clock().Now();
    // The flag marks that a countdown was begun once, so later starts keep the stored one instead
    // of resetting it.
    if (prefs.GetInt(stored_keys::TIMER_STARTED) != 1) {
        BonusManager::WritePeriodStart(stored_keys::COUNTDOWN_START, now);
        prefs.SetInt(stored_keys::TIMER_STARTED, 1);
    } else {
        // Copying an unreadable or future start on would spoil every later countdown step.
        PeriodStartNoLaterThan(stored_keys::COUNTDOWN_START, now);
    }
    // Whatever PERIOD_START held before is replaced by the countdown's text, so both keys hold the
    // same start here.
    prefs.SetString(stored_keys::PERIOD_START, prefs.GetString(stored_keys::COUNTDOWN_START));
}

void ThemeManager::OnApplicationPause(bool /*paused*/) {
    if (hour < static_cast<float>(BonusManager::PERIOD_HOURS)) {
        platform::Services::prefs().Save();
    }
}

// Theme 1 needs no level. The last threshold met wins, so THEME_PRICES has to ascend: with 30 and
// 60 for themes 2 and 3, level 45 gives 2.
int ThemeManager::GetUnlockedTheme() {
    const int level = GLOBAL::getLevelNumber();
    int unlocked = 1;
    for (int theme = 2; theme <= CONSTANT::THEME_COUNT; ++theme) {
        if (level >= CONSTANT::THEME_PRICES[static_cast<std::size_t>(theme - 1)]) {
            unlocked = theme;
        }
    }
    return unlocked;
}

void ThemeManager::OnTheme1() {
    HideUnlockMessage();
    GLOBAL::selectedTheme = 1;
    DisplayGameScene();
}

void ThemeManager::OnTheme2() {
    HideUnlockMessage();
    // A result of 1 means only the first theme is open; the early return then leaves selectedTheme
    // as it was.
    if (GetUnlockedTheme() <= 1) {
        unlockTheme(2);
        return;
    }
    GLOBAL::selectedTheme = 2;
    DisplayGameScene();
}

void ThemeManager::OnTheme3() {
    HideUnlockMessage();
    if (GetUnlockedTheme() <= 2) {
        unlockTheme(3);
        return;
    }
    GLOBAL::selectedTheme = 3;
    DisplayGameScene();
}

// Unlocks nothing: it only shows the level the theme needs. The range check protects the
// THEME_PRICES index below.
void ThemeManager::unlockTheme(int themeNo) {
    if (txtUnLockThememsg == nullptr || themeNo < 1 || themeNo > CONSTANT::THEME_COUNT) {
        return;
    }
    txtUnLockThememsg->SetActive(true);
    if (platform::TextLabel* label = txtUnLockThememsg->label()) {
        label->text =
            "You Need To Reach At " +
            std::to_string(CONSTANT::THEME_PRICES[static_cast<std::size_t>(themeNo - 1)]) +
            " Level To UnLock This Theme ";
    }
}

void ThemeManager::DisplayGameScene() {
    if (Loader::instance != nullptr) {
        Loader::instance->LoadLevel(GAME_SCENE);
    } else {
        // Without a transition on this screen the machine still has to open.
        engine().LoadScene(GAME_SCENE);
    }
}

void ThemeManager::HideUnlockMessage() {
    if (txtUnLockThememsg != nullptr) {
        txtUnLockThememsg->SetActive(false);
    }
}

// COUNTDOWN_START must be written first, because the copy reads it back to give both keys
// identical text. The given flag is left alone.
void ThemeManager::RestartPeriod(platform::DateTime now) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    BonusManager::WritePeriodStart(stored_keys::COUNTDOWN_START, now);
    prefs.SetString(stored_keys::PERIOD_START, prefs.GetString(stored_keys::COUNTDOWN_START));
}

platform::DateTime ThemeManager::PeriodStartNoLaterThan(const std::string& key,
                                                        platform::DateTime now) {
    const std::optional<platform::DateTime> stored = BonusManager::ReadPeriodStart(key);
    // A start equal to now is accepted. In the other cases both keys restart, even if only the one
    // under `key` was unusable.
    if (stored && *stored <= now) {
        return *stored;
    }
    if (stored) {
        platform::LogLine("Timed bonus: the clock is earlier than the period start in \"" + key +
                          "\"; a new bonus period starts now");
    } else {
        LogMissingStart(key);
    }
    RestartPeriod(now);
    return now;
}

platform::TimedRoutine ThemeManager::takeStringForBonusTimer() {
    const platform::DateTime now = platform::Services::clock().Now();
    oldDate = PeriodStartNoLaterThan(stored_keys::PERIOD_START, now);
    // A start at 08:00:00 seen at 09:30:15 leaves 2:29:45.
    const platform::TimeSpan remaining = oldDate.AddHours(BonusManager::PERIOD_HOURS) - now;
    // The restart does not recompute `remaining`, so the new period shows from the next step on.
    if (remaining.TotalMilliseconds() <= kEndToleranceMilliseconds) {
        RestartPeriod(now);
    }
    const int h = remaining.Hours();
    const int m = remaining.Minutes();
    const int s = remaining.Seconds();
    if (txtBonusTimerMsg != nullptr) {
        txtBonusTimerMsg->text =
            stringToDisplay + std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
    }
    co_await platform::WaitForSeconds{kTimerStepSeconds};
    // The fresh step reads the store again and so picks up a start that was changed in the
    // meantime.
    StartCoroutine("takeStringForBonusTimer", takeStringForBonusTimer());
    // These hold the values worked out before the wait. OnApplicationPause reads `hour`, which
    // stays 0 until a first step has finished.
    hour = static_cast<float>(h);
    min = static_cast<float>(m);
    sec = static_cast<float>(s);
}

}  // namespace game
