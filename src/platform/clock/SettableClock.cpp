/*
 * Builds the default clock; value() would throw if the start lay outside DateTime's range.
 */
#include "platform/clock/SettableClock.h"

namespace platform {
namespace {

constexpr std::int64_t kStartTicks = 639'028'224'000'000'000;  // 2026-01-01 00:00:00 UTC

}  // namespace

SettableClock::SettableClock() : now_(DateTime::FromUtcTicks(kStartTicks).value()) {}

}  // namespace platform
