/*
 * Checks the two clocks: the settable one stands still until it is moved, and the system one is
 * compared with the C library's time and must never run backwards between readings.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock/SettableClock.h"
#include "platform/clock/SystemClock.h"

namespace platform {
namespace {

TEST(SettableClockTest, MovesOnlyWhenTold) {
    SettableClock clock;
    EXPECT_EQ(clock.Now().ToUtc(), (CalendarFields{2026, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(clock.Now(), clock.Now());
    const DateTime start = clock.Now();
    clock.Advance(TimeSpan::FromHours(5));
    clock.Advance(TimeSpan::FromMilliseconds(-1));
    // Five hours forward and 1 ms back leave 4:59:59.999, so a negative span moves the clock
    // backwards.
    EXPECT_EQ(clock.Now() - start, TimeSpan::FromHours(5) - TimeSpan::FromMilliseconds(1));
    const DateTime later = DateTime::FromUtc({2027, 6, 1, 8, 0, 0, 0}).value();
    clock.Set(later);
    EXPECT_EQ(clock.Now(), later);
}

TEST(SystemClockTest, ReadsTheWallClockBelowTheMillisecond) {
    const SystemClock clock;
    const std::int64_t before = std::time(nullptr);
    // A single reading could fall on a whole millisecond by chance, so one of five with a
    // remainder below 10,000 ticks is enough.
    bool finerThanMilliseconds = false;
    DateTime previous = clock.Now();
    for (int i = 0; i < 5; ++i) {
        const DateTime now = clock.Now();
        EXPECT_GE(now, previous);
        finerThanMilliseconds |= now.utcTicks() % TimeSpan::kTicksPerMillisecond != 0;
        previous = now;
    }
    const std::int64_t seconds =
        (previous.utcTicks() - DateTime::kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    EXPECT_GE(seconds, before);
    // std::time reads the kernel's coarse clock, which may still show the last second for a few
    // milliseconds after the fine clock has passed it.
    EXPECT_LE(seconds, std::time(nullptr) + 1);
    EXPECT_TRUE(finerThanMilliseconds);
}

}  // namespace
}  // namespace platform
