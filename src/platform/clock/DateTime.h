#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include "platform/clock/TimeSpan.h"

namespace platform {

// Calendar fields of an instant as read in one time zone (proleptic Gregorian calendar).
struct CalendarFields {
    int year = 1;      // 1..9999
    int month = 1;     // 1..12
    int day = 1;       // 1..31, as the month allows
    int hour = 0;      // 0..23
    int minute = 0;    // 0..59
    int second = 0;    // 0..59
    int fraction = 0;  // part of the second in ticks of 100 ns, 0..9'999'999

    int millisecond() const { return fraction / 10'000; }
    friend bool operator==(const CalendarFields&, const CalendarFields&) = default;
};

// An instant, held as UTC ticks of 100 ns since 0001-01-01 00:00:00 UTC, up to the last tick of
// 9999-12-31 UTC. Local fields come from the C library (TZ is honoured), so differences between
// two instants are real elapsed time, also across a daylight-saving change.
class DateTime {
  public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;  // 0001-01-01 00:00:00 UTC

    // Each returns nullopt for a value outside the range or for fields that name no moment
    // (month 13, 30 February, hour 24...).
    static std::optional<DateTime> FromUtcTicks(std::int64_t ticks);
    static std::optional<DateTime> FromUtc(const CalendarFields& utc);
    // A local time inside a daylight-saving gap is moved forward by the gap, as mktime does; a
    // repeated local hour resolves to whichever of the two the C library picks.
    static std::optional<DateTime> FromLocal(const CalendarFields& local);

    constexpr std::int64_t utcTicks() const { return ticks_; }
    CalendarFields ToUtc() const;
    CalendarFields ToLocal() const;
    // Local time minus UTC at this instant (e.g. +1 h for Berlin in winter).
    TimeSpan LocalUtcOffset() const;

    // Both stop at the ends of the range instead of wrapping; AddHours rounds to the nearest tick.
    DateTime AddHours(double hours) const;
    DateTime Add(TimeSpan span) const;

    friend TimeSpan operator-(DateTime a, DateTime b) {
        return TimeSpan::FromTicks(a.ticks_ - b.ticks_);
    }
    friend DateTime operator+(DateTime a, TimeSpan b) { return a.Add(b); }
    friend DateTime operator-(DateTime a, TimeSpan b) { return a.Add(-b); }
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

  private:
    explicit constexpr DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace platform
