#include "game/state/GLOBAL.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/state/CONSTANT.h"
#include "platform/Services.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp(value, kIntMin, kIntMax));
}

}  // namespace

CreditProperty& CreditProperty::operator=(std::int64_t value) {
    value_ = value;
    GLOBAL::WriteStoredBalance(value);
    return *this;
}

void GLOBAL::WriteStoredBalance(std::int64_t value) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    prefs.SetInt(CONSTANT::GAME_MONEY_STRING, Saturate(value));
    if (value < kIntMin || value > kIntMax) {
        prefs.SetLong(EXACT_MONEY_KEY, value);
    } else if (prefs.HasKey(EXACT_MONEY_KEY)) {
        prefs.DeleteKey(EXACT_MONEY_KEY);
    }
}

std::int64_t GLOBAL::ReadStoredBalance(std::int64_t defaultValue) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    if (!prefs.HasKey(CONSTANT::GAME_MONEY_STRING)) {
        return defaultValue;
    }
    const int stored = prefs.GetInt(CONSTANT::GAME_MONEY_STRING);
    if (prefs.HasKey(EXACT_MONEY_KEY)) {
        const std::int64_t exact = prefs.GetLong(EXACT_MONEY_KEY, stored);
        // Anything that wrote the 32-bit key alone has made the exact value stale.
        if (Saturate(exact) == stored) {
            return exact;
        }
    }
    return stored;
}

int GLOBAL::getLevelNumber() {
    return platform::Services::prefs().GetInt(CONSTANT::GAME_LEVEL_STRING, 1);
}

void GLOBAL::setLevelNumber(int value) {
    platform::LogLine("Here to set level number " + std::to_string(value));
    platform::Services::prefs().SetInt(CONSTANT::GAME_LEVEL_STRING, value);
}

int GLOBAL::getChipsSlotEventNumber() {
    return platform::Services::prefs().GetInt("ChipsSlotEventNumber", 0);
}

void GLOBAL::setChipsSlotEventNumber(int value) {
    platform::Services::prefs().SetInt("ChipsSlotEventNumber", value);
}

void GLOBAL::Reset() {
    totalCredit.value_ = 0;
    CurrentWin = 0.0f;
    selectedLine = 0;
    selectedbetIndex = 0;
    selectedbet = 0;
    selectedTheme = 0;
    freeSpin = 0;
    autoSpin = 0;
    isFreeSpinRunning = false;
    chipsInFreeSpin = 0;
}

}  // namespace game
