/*
 * Converts between a tick count starting at 0001-01-01 UTC and calendar fields, using std::chrono
 * for UTC and the C library's time zone rules for local time. The From functions refuse input
 * outside the range 0 to kMaxTicks by returning nullopt, while Add and AddHours stop at the nearer
 * end instead. Fractions of a second travel separately through the local conversions, since
 * std::tm holds only whole seconds.
 */
#include "platform/clock/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace platform {
namespace {

// Days from 0001-01-01 to 1970-01-01, the epoch of std::chrono::sys_days and of time_t.
constexpr std::int64_t kDaysToUnixEpoch = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerDay;

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 10 gives -1 here,
// not 0. ToLocal relies on this for instants before 1970.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

bool FieldsNameAMoment(const CalendarFields& f) {
    // The plain ranges are checked first because the chrono types below hold only small values and
    // could turn a wild number into a valid-looking one.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year{f.year},
                                           std::chrono::month{static_cast<unsigned>(f.month)},
                                           std::chrono::day{static_cast<unsigned>(f.day)}};
    // ok() knows month lengths and leap years: 29 February passes for 2024 but not for 2023.
    // Second 60 is refused, so leap seconds cannot be expressed.
    return date.ok() && f.hour >= 0 && f.hour < 24 && f.minute >= 0 && f.minute < 60 &&
           f.second >= 0 && f.second < 60 && f.fraction >= 0 &&
           f.fraction < TimeSpan::kTicksPerSecond;
}

// No range check: also used for local fields a little past either end of the UTC range.
std::int64_t TicksOfFields(const CalendarFields& f) {
    const std::chrono::year_month_day date{std::chrono::year{f.year},
                                           std::chrono::month{static_cast<unsigned>(f.month)},
                                           std::chrono::day{static_cast<unsigned>(f.day)}};
    // sys_days counts from 1970, so 1970-01-02 gives 1 and the shift moves it to the count from
    // year 1.
    const std::int64_t days =
        std::chrono::sys_days{date}.time_since_epoch().count() + kDaysToUnixEpoch;
    return days * TimeSpan::kTicksPerDay + f.hour * TimeSpan::kTicksPerHour +
           f.minute * TimeSpan::kTicksPerMinute + f.second * TimeSpan::kTicksPerSecond + f.fraction;
}

// std::tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
CalendarFields FieldsOfTm(const std::tm& tm, int fraction) {
    CalendarFields f;
    f.year = tm.tm_year + 1900;
    f.month = tm.tm_mon + 1;
    f.day = tm.tm_mday;
    f.hour = tm.tm_hour;
    f.minute = tm.tm_min;
    f.second = tm.tm_sec;
    f.fraction = fraction;
    return f;
}

}  // namespace

std::optional<DateTime> DateTime::FromUtcTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > kMaxTicks) {
        return std::nullopt;
    }
    return DateTime(ticks);
}

std::optional<DateTime> DateTime::FromUtc(const CalendarFields& utc) {
    if (!FieldsNameAMoment(utc)) {
        return std::nullopt;
    }
    return DateTime(TicksOfFields(utc));
}

// mktime does the zone conversion, so for a local time that a clock change skips or repeats, the
// instant returned is the one mktime settles on.
std::optional<DateTime> DateTime::FromLocal(const CalendarFields& local) {
    if (!FieldsNameAMoment(local)) {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the time zone rules decide whether daylight saving applies
    // mktime may legitimately return -1 (one second before the Unix epoch); an untouched
    // weekday is the portable sign that it failed.
    tm.tm_wday = -1;
    const std::time_t seconds = std::mktime(&tm);
    if (tm.tm_wday == -1) {
        return std::nullopt;
    }
    const auto unixSeconds = static_cast<std::int64_t>(seconds);
    constexpr std::int64_t kMaxUnixSeconds =
        (kMaxTicks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond;
    constexpr std::int64_t kMinUnixSeconds = -kUnixEpochTicks / TimeSpan::kTicksPerSecond;
    // Valid local fields near either end can fall outside the range once converted to UTC. Testing
    // in seconds comes before the multiplication below, which could otherwise overflow.
    if (unixSeconds < kMinUnixSeconds || unixSeconds > kMaxUnixSeconds) {
        return std::nullopt;
    }
    // The fraction is added back last, and FromUtcTicks checks the final sum again.
    return FromUtcTicks(kUnixEpochTicks + unixSeconds * TimeSpan::kTicksPerSecond + local.fraction);
}

CalendarFields DateTime::ToUtc() const {
    // Ticks count up from zero, so plain division and remainder already split them into whole days
    // and time of day.
    const std::int64_t days = ticks_ / TimeSpan::kTicksPerDay;
    std::int64_t rest = ticks_ % TimeSpan::kTicksPerDay;
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{days - kDaysToUnixEpoch}}};
    CalendarFields f;
    f.year = static_cast<int>(date.year());
    f.month = static_cast<int>(static_cast<unsigned>(date.month()));
    f.day = static_cast<int>(static_cast<unsigned>(date.day()));
    f.hour = static_cast<int>(rest / TimeSpan::kTicksPerHour);
    rest %= TimeSpan::kTicksPerHour;
    f.minute = static_cast<int>(rest / TimeSpan::kTicksPerMinute);
    rest %= TimeSpan::kTicksPerMinute;
    f.second = static_cast<int>(rest / TimeSpan::kTicksPerSecond);
    f.fraction = static_cast<int>(rest % TimeSpan::kTicksPerSecond);
    return f;
}

CalendarFields DateTime::ToLocal() const {
    // localtime_r need not look at TZ again; mktime does, so both directions agree.
    tzset();
    const std::int64_t sinceEpoch = ticks_ - kUnixEpochTicks;
    // Flooring keeps the fraction from going negative: one tick before 1970 becomes second -1 with
    // fraction kTicksPerSecond - 1.
    const std::int64_t seconds = FloorDiv(sinceEpoch, TimeSpan::kTicksPerSecond);
    const auto fraction = static_cast<int>(sinceEpoch - seconds * TimeSpan::kTicksPerSecond);
    const auto timeValue = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // Falls back to UTC fields when the conversion fails, which makes LocalUtcOffset report zero
    // for that instant.
    if (localtime_r(&timeValue, &tm) == nullptr) {
        return ToUtc();
    }
    return FieldsOfTm(tm, fraction);
}

// Reads the local fields as if they were UTC and subtracts the real instant: 12:00 UTC shown
// locally as 14:00 gives plus two hours. Both sides drop the fraction so that only whole seconds
// are compared.
TimeSpan DateTime::LocalUtcOffset() const {
    const CalendarFields local = ToLocal();
    const std::int64_t wholeSeconds = ticks_ - ticks_ % TimeSpan::kTicksPerSecond;
    CalendarFields localWhole = local;
    localWhole.fraction = 0;
    return TimeSpan::FromTicks(TicksOfFields(localWhole) - wholeSeconds);
}

DateTime DateTime::AddHours(double hours) const {
    // NaN would pass both range tests below and has no meaningful rounding, so the instant is
    // returned unchanged.
    if (std::isnan(hours)) {
        return *this;
    }
    const double delta = hours * static_cast<double>(TimeSpan::kTicksPerHour);
    // Anything this large leaves the range whichever instant it starts from.
    constexpr double kBeyondRange = 2.0 * static_cast<double>(kMaxTicks);
    // Must come before llround, whose result is unspecified for values that do not fit; infinities
    // end here too.
    if (delta >= kBeyondRange) {
        return DateTime(kMaxTicks);
    }
    if (delta <= -kBeyondRange) {
        return DateTime(0);
    }
    return Add(TimeSpan::FromTicks(std::llround(delta)));
}

DateTime DateTime::Add(TimeSpan span) const {
    const std::int64_t delta = span.ticks();
    // Compares with the room left rather than adding first, so the sum cannot overflow. At
    // kMaxTicks - 5, adding 10 exceeds the room of 5 and gives kMaxTicks; at tick 5, adding -10
    // gives 0.
    if (delta > 0 && delta > kMaxTicks - ticks_) {
        return DateTime(kMaxTicks);
    }
    if (delta < 0 && delta < -ticks_) {
        return DateTime(0);
    }
    return DateTime(ticks_ + delta);
}

}  // namespace platform
