/*
 * Holds a duration as one signed 64-bit tick count, which the factories scale up to and the
 * readers divide back down. The component readers give the parts of a split into days, hours and
 * smaller units, while the Total readers give the whole span in a single unit as a double.
 * Arithmetic works on the raw count without an overflow check, so callers must keep results within
 * 64 bits.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace platform {

// A signed duration in ticks of 100 ns. Components (Hours(), Minutes(), ...) truncate toward
// zero, so every component of a negative span is zero or negative: -1 h 30 min reads as -1 and -30.
class TimeSpan {
  public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }
    static constexpr TimeSpan FromMilliseconds(std::int64_t ms) {
        return TimeSpan(ms * kTicksPerMillisecond);
    }
    static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan(s * kTicksPerSecond); }
    static constexpr TimeSpan FromMinutes(std::int64_t m) { return TimeSpan(m * kTicksPerMinute); }
    static constexpr TimeSpan FromHours(std::int64_t h) { return TimeSpan(h * kTicksPerHour); }

    constexpr std::int64_t ticks() const { return ticks_; }

    // The cast cannot overflow an int: 64 bits of ticks hold at most about 10.7 million days.
    constexpr int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
    // Divides down to whole hours first and then drops full days: 27 h 15 min gives 3 here and 1
    // from Days().
    constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const {
        return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000);
    }

    // The conversion to double comes before the division, so the fraction survives: 90 minutes
    // reads as 1.5.
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(ticks_) / kTicksPerMillisecond;
    }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) {
        return TimeSpan(a.ticks_ + b.ticks_);
    }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) {
        return TimeSpan(a.ticks_ - b.ticks_);
    }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

  private:
    explicit constexpr TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace platform
