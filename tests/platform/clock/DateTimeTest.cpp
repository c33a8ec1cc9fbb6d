/*
 * Pins down the calendar and time arithmetic of TimeSpan and DateTime, which count ticks of 100 ns
 * from the start of year 1 in UTC. Fields are turned into an instant and back, in UTC and under
 * several time zones, and the results are compared with known counts and offsets. Tests of local
 * time hold a ScopedTimeZone while they convert, because the zone is state of the whole process.
 */
#include "platform/clock/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ServiceTestHelpers.h"

namespace platform {
namespace {

using service_tests::ScopedTimeZone;

// Midnight UTC on 23 December 2026: 739,972 days after 1 January of year 1, at 864,000,000,000
// ticks a day.
constexpr std::int64_t kTicksOf20261223 = 639'335'808'000'000'000;

// EXPECT rather than ASSERT, since ASSERT needs a function returning void. After a failure the
// default DateTime stands in, so the test goes on without reading an empty optional.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int fraction = 0) {
    const auto instant = DateTime::FromUtc({y, mo, d, h, mi, s, fraction});
    EXPECT_TRUE(instant.has_value());
    return instant.value_or(DateTime{});
}

// Depends on the zone in force at the call, so the caller must already hold a ScopedTimeZone.
DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    const auto instant = DateTime::FromLocal({y, mo, d, h, mi, s, 0});
    EXPECT_TRUE(instant.has_value());
    return instant.value_or(DateTime{});
}

// The fraction is a bare tick count without leading zeros: one tick after noon shows as 12:0:0.1.
std::string Show(const CalendarFields& f) {
    return std::to_string(f.year) + "-" + std::to_string(f.month) + "-" + std::to_string(f.day) +
           " " + std::to_string(f.hour) + ":" + std::to_string(f.minute) + ":" +
           std::to_string(f.second) + "." + std::to_string(f.fraction);
}

TEST(TimeSpanTest, ComponentsTruncateTowardZeroOnBothSides) {
    struct Case {
        TimeSpan span;
        int hours, minutes, seconds, milliseconds;
        double totalHours;
    };
    const TimeSpan hms = TimeSpan::FromHours(1) + TimeSpan::FromMinutes(30) +
                         TimeSpan::FromSeconds(15) + TimeSpan::FromMilliseconds(250);
    // Each component carries the sign of the whole span, and what is left below a millisecond is
    // dropped toward zero: -5,000 ticks are -0.5 ms and give 0, while -10,000 ticks give -1. Four
    // hours less two seconds read as 3:59:58.
    const Case cases[] = {
        {hms, 1, 30, 15, 250, 1.50423611111},
        {-hms, -1, -30, -15, -250, -1.50423611111},
        {TimeSpan::FromHours(4) - TimeSpan::FromSeconds(2), 3, 59, 58, 0, 3.99944444444},
        {TimeSpan::FromHours(26), 2, 0, 0, 0, 26.0},  // whole days are not in Hours()
        {TimeSpan::FromTicks(-5'000), 0, 0, 0, 0, -5'000.0 / TimeSpan::kTicksPerHour},
        {TimeSpan::FromTicks(-10'000), 0, 0, 0, -1, -1.0 / 3'600'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.span.ticks());
        EXPECT_EQ(c.span.Hours(), c.hours);
        EXPECT_EQ(c.span.Minutes(), c.minutes);
        EXPECT_EQ(c.span.Seconds(), c.seconds);
        EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
        EXPECT_NEAR(c.span.TotalHours(), c.totalHours, 1e-9);
        EXPECT_DOUBLE_EQ(c.span.TotalMilliseconds(),
                         static_cast<double>(c.span.ticks()) / TimeSpan::kTicksPerMillisecond);
    }
    EXPECT_EQ(TimeSpan::FromHours(26).Days(), 1);
}

TEST(DateTimeTest, UtcFieldsMatchKnownTickCounts) {
    EXPECT_EQ(Utc(1, 1, 1).utcTicks(), 0);
    EXPECT_EQ(Utc(1970, 1, 1).utcTicks(), DateTime::kUnixEpochTicks);
    EXPECT_EQ(Utc(2026, 12, 23).utcTicks(), kTicksOf20261223);
    EXPECT_EQ(Utc(9999, 12, 31, 23, 59, 59, 9'999'999).utcTicks(), DateTime::kMaxTicks);

    // Covers both ends of the range, leap days including the century years 1600 and 2000, and the
    // last tick before 1970, where a count from the Unix epoch is negative.
    const CalendarFields samples[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1600, 2, 29, 12, 0, 0, 1},
        {1969, 12, 31, 23, 59, 59, 9'999'999},
        {2000, 2, 29, 6, 7, 8, 1'234'567},
        {2024, 2, 29, 23, 0, 0, 0},
        {2026, 3, 29, 1, 30, 0, 0},
        {9999, 12, 31, 23, 59, 59, 9'999'999},
    };
    for (const CalendarFields& f : samples) {
        SCOPED_TRACE(Show(f));
        const auto instant = DateTime::FromUtc(f);
        ASSERT_TRUE(instant);
        EXPECT_EQ(instant->ToUtc(), f);
        EXPECT_EQ(instant->ToUtc().millisecond(), f.fraction / 10'000);
    }
}

TEST(DateTimeTest, FieldsThatNameNoMomentAreRefused) {
    // Values out of range are refused, not carried over: 31 April does not become 1 May. 1900 has
    // no leap day, being divisible by 100 but not by 400, and a fraction of 10,000,000 ticks would
    // be a full second.
    const CalendarFields bad[] = {
        {2026, 2, 29, 0, 0, 0, 0},  {1900, 2, 29, 0, 0, 0, 0}, {2026, 13, 1, 0, 0, 0, 0},
        {2026, 0, 1, 0, 0, 0, 0},   {2026, 4, 31, 0, 0, 0, 0}, {2026, 1, 1, 24, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0},  {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 10'000'000},
        {2026, 1, 1, 0, 0, 0, -1},  {0, 12, 31, 0, 0, 0, 0},   {10000, 1, 1, 0, 0, 0, 0},
        {2026, 1, 300, 0, 0, 0, 0}, {2026, -1, 1, 0, 0, 0, 0},
    };
    for (const CalendarFields& f : bad) {
        SCOPED_TRACE(Show(f));
        EXPECT_FALSE(DateTime::FromUtc(f));
        EXPECT_FALSE(DateTime::FromLocal(f));
    }
    EXPECT_FALSE(DateTime::FromUtcTicks(-1));
    EXPECT_FALSE(DateTime::FromUtcTicks(DateTime::kMaxTicks + 1));
    EXPECT_TRUE(DateTime::FromUtcTicks(DateTime::kMaxTicks));
}

TEST(DateTimeTest, LocalFieldsFollowTheTimeZone) {
    struct Case {
        const char* zone;
        CalendarFields local;
        CalendarFields utc;
        int offsetMinutes;
    };
    // The offset is local time minus UTC. Several rows cross a date line of the calendar: 05:29:59
    // on 1 March in Kolkata, less 5 h 30 min, is 23:59:59 on 28 February.
    const Case cases[] = {
        {"UTC", {2026, 12, 23, 0, 0, 0, 0}, {2026, 12, 23, 0, 0, 0, 0}, 0},
        {"Europe/Berlin", {2026, 1, 15, 12, 0, 0, 0}, {2026, 1, 15, 11, 0, 0, 0}, 60},
        {"Europe/Berlin", {2026, 7, 1, 12, 0, 0, 0}, {2026, 7, 1, 10, 0, 0, 0}, 120},
        {"Europe/Berlin", {2027, 1, 1, 0, 30, 0, 0}, {2026, 12, 31, 23, 30, 0, 0}, 60},
        {"America/New_York", {2026, 1, 15, 12, 0, 0, 0}, {2026, 1, 15, 17, 0, 0, 0}, -300},
        {"America/New_York", {2026, 7, 1, 22, 0, 0, 0}, {2026, 7, 2, 2, 0, 0, 0}, -240},
        {"Asia/Kolkata", {2026, 3, 1, 5, 29, 59, 0}, {2026, 2, 28, 23, 59, 59, 0}, 330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + Show(c.local));
        // Lives for one row only, so the old zone is back before the next row sets its own.
        const ScopedTimeZone zone(c.zone);
        const auto instant = DateTime::FromLocal(c.local);
        ASSERT_TRUE(instant);
        EXPECT_EQ(instant->ToUtc(), c.utc);
        EXPECT_EQ(instant->ToLocal(), c.local);
        EXPECT_EQ(instant->LocalUtcOffset(), TimeSpan::FromMinutes(c.offsetMinutes));
    }
}

TEST(DateTimeTest, SubSecondTicksSurviveLocalConversion) {
    const ScopedTimeZone zone("America/New_York");
    // Before 1970 the seconds count is negative; the fraction must still read forward.
    for (const DateTime instant :
         {Utc(2026, 11, 1, 5, 59, 59, 9'999'999), Utc(1969, 12, 31, 23, 59, 59, 1)}) {
        SCOPED_TRACE(instant.utcTicks());
        const CalendarFields local = instant.ToLocal();
        EXPECT_EQ(local.fraction, instant.ToUtc().fraction);
        // The first instant reads 01:59:59 in New York, an hour that occurs twice that night.
        // Coming back to the same ticks means the earlier, daylight-saving reading is taken.
        auto back = DateTime::FromLocal(local);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->utcTicks(), instant.utcTicks());
    }
}

// A bonus period that spans the night of a clock change still lasts four real hours.
TEST(DateTimeTest, DifferencesAreElapsedTimeAcrossDaylightSavingChanges) {
    {
        const ScopedTimeZone zone("Europe/Berlin");
        // 01:00 is 00:00 UTC and 04:00 is 02:00 UTC, so only two hours lie between them. Four
        // hours added give 04:00 UTC, which the clock shows as 06:00.
        const DateTime before = Local(2026, 3, 29, 1, 0);  // 02:00 becomes 03:00
        const DateTime after = Local(2026, 3, 29, 4, 0);
        EXPECT_EQ(after - before, TimeSpan::FromHours(2));
        const CalendarFields end = before.AddHours(4).ToLocal();
        EXPECT_EQ(end.hour, 6);
        EXPECT_EQ(before.LocalUtcOffset(), TimeSpan::FromHours(1));
        EXPECT_EQ(after.LocalUtcOffset(), TimeSpan::FromHours(2));
        // A wall-clock time inside the skipped hour still names a real instant.
        const auto skipped = DateTime::FromLocal({2026, 3, 29, 2, 30, 0, 0});
        // 02:30 is read with the offset from before the change, one hour, which gives 01:30 UTC.
        ASSERT_TRUE(skipped);
        EXPECT_EQ(skipped->ToUtc(), (CalendarFields{2026, 3, 29, 1, 30, 0, 0}));
    }
    {
        const ScopedTimeZone zone("America/New_York");
        // 00:30 is 04:30 UTC; four hours later it is 08:30 UTC, shown as 03:30 because one hour
        // was repeated. For the same reason 03:00 is 210 minutes away, not 150.
        const DateTime start = Local(2026, 11, 1, 0, 30);  // 02:00 falls back to 01:00
        const DateTime end = start.AddHours(4);
        const CalendarFields local = end.ToLocal();
        EXPECT_EQ(local.hour, 3);
        EXPECT_EQ(local.minute, 30);
        EXPECT_EQ(end - start, TimeSpan::FromHours(4));
        EXPECT_EQ(Local(2026, 11, 1, 3, 0) - start, TimeSpan::FromMinutes(210));
    }
}

TEST(DateTimeTest, ArithmeticStopsAtTheEndsOfTheRange) {
    const DateTime start = Utc(2026, 12, 23);
    EXPECT_EQ(start.AddHours(4).utcTicks(), kTicksOf20261223 + 4 * TimeSpan::kTicksPerHour);
    EXPECT_EQ(start.AddHours(-0.5).utcTicks(), kTicksOf20261223 - 30 * TimeSpan::kTicksPerMinute);
    EXPECT_EQ((start + TimeSpan::FromSeconds(1)) - start, TimeSpan::FromSeconds(1));
    EXPECT_EQ((start - TimeSpan::FromSeconds(1)) - start, TimeSpan::FromSeconds(-1));
    // 1e30 hours are far more ticks than 64 bits can hold, so the limit has to be applied without
    // first converting to an integer. The 100,000,000 hours below do fit in 64 bits and only pass
    // the end of year 9999.
    EXPECT_EQ(start.AddHours(1e30).utcTicks(), DateTime::kMaxTicks);
    EXPECT_EQ(start.AddHours(-1e30).utcTicks(), 0);
    EXPECT_EQ(start.AddHours(100'000'000).utcTicks(), DateTime::kMaxTicks);
    // NaN compares false with any limit, so it needs its own outcome: the instant stays unchanged.
    EXPECT_EQ(start.AddHours(std::nan("")), start);
    EXPECT_EQ(DateTime{}.Add(TimeSpan::FromTicks(-1)).utcTicks(), 0);
    EXPECT_LT(DateTime{}, start);
}

}  // namespace
}  // namespace platform
