/*
 * Decides at start-up whether the timed bonus is due, and pays it. Awake compares the clock with
 * the stored period start: without a start, or with one less than four hours old, it begins a new
 * period; after that it pays unless the given flag is already set. The flag and the start live in
 * the preference store, which ThemeManager's countdown uses as well.
 */
#include "game/progression/BonusManager.h"

#include <array>
#include <cstdint>
#include <utility>

#include "game/services/AdsManager.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/StoredKeys.h"
#include "platform/Services.h"
#include "platform/clock/Clock.h"
#include "platform/clock/EncodedInstant.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/LogText.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

// Bonus credits by the lowest level of each band.
constexpr std::array<std::pair<int, int>, 6> kBonusByLevel{{
    {75, 80000},
    {60, 60000},
    {45, 40000},
    {30, 30000},
    {15, 20000},
    {1, 10000},
}};

}  // namespace

std::optional<platform::DateTime> BonusManager::ReadPeriodStart(const std::string& key) {
    const std::string stored = platform::Services::prefs().GetString(key);
    if (stored.empty()) {
        return std::nullopt;
    }
    std::optional<platform::DateTime> instant = platform::DecodeInstant(stored);
    if (!instant) {
        platform::LogLine("Timed bonus: \"" + key + "\" holds no readable instant (\"" +
                          platform::LogText(stored) + "\"); a new bonus period starts now");
    }
    return instant;
}

void BonusManager::WritePeriodStart(const std::string& key, platform::DateTime instant) {
    platform::Services::prefs().SetString(key, platform::EncodeLocalInstant(instant));
}

void BonusManager::Awake() {
    instance.Set(this);
    engine().DontDestroyOnLoad(gameObject());
    // Read once, so that the elapsed time and any new period start come from the same instant.
    currentDate = platform::Services::clock().Now();

    const std::optional<platform::DateTime> periodStart =
        ReadPeriodStart(stored_keys::PERIOD_START);
    if (!periodStart) {
        StartNewPeriod();
        return;
    }
    const double elapsedHours = (currentDate - *periodStart).TotalHours();
    if (elapsedHours < 0.0) {
        // The device clock was set back before the period began: a period cannot be earned by that.
        platform::LogLine(
            "Timed bonus: the clock is earlier than the stored period start; a new "
            "bonus period starts now");
    }
    // A negative result lands here too, so the log above needs no return of its own. A start at
    // 08:00 seen at 11:59 begins a new period; at 12:00 exactly four hours have passed and the
    // check goes on.
    if (elapsedHours < PERIOD_HOURS) {
        StartNewPeriod();
        return;
    }
    platform::PrefsStore& prefs = platform::Services::prefs();
    // A missing flag counts as not given. StartNewPeriod clears it, so one period pays at most
    // once.
    if (prefs.GetInt(stored_keys::BONUS_GIVEN, 0) != 0) {
        return;
    }
    GrantBonus();
}

void BonusManager::StartNewPeriod() {
    platform::Services::prefs().SetInt(stored_keys::BONUS_GIVEN, 0);
    WritePeriodStart(stored_keys::PERIOD_START, currentDate);
    showLable = true;
}

void BonusManager::GrantBonus() {
    const int bonus = getBonusChipsAccordingToLevel();
    // Added to the stored balance, with the period's flag in the same commit: a kill can
    // neither grant it twice nor lose it.
    GLOBAL::ChangeCredit(bonus, LedgerReason::TimedBonus, [](platform::PrefsStore& prefs) {
        prefs.SetInt(stored_keys::BONUS_GIVEN, 1);
    });
    // The credits are booked by now, so an unset label or popup costs only the message.
    if (bonusText != nullptr) {
        bonusText->text =
            "Congratulations... \n  You Got " + std::to_string(bonus) + " Bonus Credits";
    }
    if (popupObject != nullptr) {
        popupObject->SetActive(true);
    }
    AdsManager::ShowConditionalInterstitial();
}

int BonusManager::getBonusChipsAccordingToLevel() {
    const int level = GLOBAL::getLevelNumber();
    // The bands run from highest to lowest and the first match wins: level 50 fails 75 and 60,
    // meets 45 and gives 40000.
    for (const auto& [lowestLevel, chips] : kBonusByLevel) {
        if (level >= lowestLevel) {
            return chips;
        }
    }
    // Reached only for a level below 1, which gets the lowest amount.
    return kBonusByLevel.back().second;
}

void BonusManager::hidePopup() {
    if (popupObject != nullptr) {
        popupObject->SetActive(false);
    }
}

void BonusManager::OnDestroy() {
    instance.ClearIfStillMe(this);
}

}  // namespace game
