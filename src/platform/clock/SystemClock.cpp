#include "platform/clock/SystemClock.h"

#include <chrono>
#include <cstdint>
#include <ratio>

namespace platform {

DateTime SystemClock::Now() const {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::floor<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    // A system clock set outside years 1..9999 cannot happen on a working device; the epoch
    // is a harmless answer if it ever does.
    return DateTime::FromUtcTicks(DateTime::kUnixEpochTicks + sinceEpoch.count())
        .value_or(DateTime{});
}

}  // namespace platform
