/*
 * Limits stored numbers to a range and logs the ones that had to change. Both Clamp and Fill
 * return the usable value and pass a changed one to Report, which remembers the last value logged
 * for each key.
 */
#include "game/state/StoredRange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/Services.h"
#include "platform/run/RunValue.h"

namespace game {
namespace {

// Key to the stored value last reported, so a value is reported once a run however often it
// is read.
thread_local std::map<std::string, std::string> reported =
    platform::RunValue(reported, std::map<std::string, std::string>{});

void Report(const std::string& key, const std::string& stored, const std::string& used) {
    // try_emplace leaves an existing entry alone, so `entry` still holds the value logged before.
    // Reading 12, 12, then 15 under one key logs twice.
    auto [entry, isNew] = reported.try_emplace(key, stored);
    if (!isNew && entry->second == stored) {
        return;
    }
    entry->second = stored;
    platform::LogLine("Stored value: \"" + key + "\" holds " + stored +
                      ", outside the range the game plays with; " + used + " is used instead");
}

std::string FloatText(float value) {
    char text[32];
    // Nine significant digits are enough to tell any two floats apart.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

int StoredRange::Clamp(const std::string& key, int stored, int low, int high) {
    // Widening all three arguments selects the 64-bit overload; the result lies between two ints,
    // so it fits.
    return static_cast<int>(
        Clamp(key, std::int64_t{stored}, std::int64_t{low}, std::int64_t{high}));
}

std::int64_t StoredRange::Clamp(const std::string& key, std::int64_t stored, std::int64_t low,
                                std::int64_t high) {
    const std::int64_t used = std::clamp(stored, low, high);
    if (used != stored) {
        Report(key, std::to_string(stored), std::to_string(used));
    }
    return used;
}

float StoredRange::Fill(const std::string& key, float stored) {
    // NaN is tested first because it compares false with everything and would pass through
    // std::clamp unchanged.
    const float used = std::isnan(stored) ? 0.0f : std::clamp(stored, 0.0f, 1.0f);
    if (used != stored || std::isnan(stored)) {
        Report(key, FloatText(stored), FloatText(used));
    }
    return used;
}

}  // namespace game
