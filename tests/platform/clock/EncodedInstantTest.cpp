/*
 * Pins down the decimal text that stores an instant: a signed 64-bit number with UTC ticks in its
 * low 62 bits and the kind of time in its top two. Fixed texts are checked first, then texts that
 * must be refused, then round trips that begin with local calendar fields. Encoding writes the
 * local mark, while decoding yields the same ticks under each of the four marks. The tests that
 * use local time set a zone for a scope, so their results do not depend on the machine's own zone.
 */
#include "platform/clock/EncodedInstant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/ServiceTestHelpers.h"

namespace platform {
namespace {

using service_tests::ScopedTimeZone;

// Midnight UTC on 2026-12-23 in steps of 100 nanoseconds since 0001-01-01: 739,972 days of
// 864,000,000,000 ticks each.
constexpr std::int64_t kTicksOf20261223 = 639'335'808'000'000'000;

DateTime At(std::int64_t ticks) {
    return DateTime::FromUtcTicks(ticks).value();
}

TEST(EncodedInstantTest, EncodesTheUtcTicksWithTheLocalMark) {
    // The local mark sets bit 63 and leaves bit 62 clear, which adds -2^63: -9223372036854775808 +
    // 639335808000000000 = -8584036228854775808. Tick 0 therefore gives the smallest 64-bit
    // number.
    EXPECT_EQ(EncodeLocalInstant(At(kTicksOf20261223)), "-8584036228854775808");
    EXPECT_EQ(EncodeLocalInstant(At(0)), "-9223372036854775808");
    EXPECT_EQ(EncodeLocalInstant(At(DateTime::kMaxTicks)), "-6067993060854775809");
}

TEST(EncodedInstantTest, StoredTextReadsBackToTheTick) {
    // Values as players' devices hold them, with the instants they stand for.
    struct Case {
        const char* text;
        std::int64_t ticks;
        bool local;  // written by EncodeLocalInstant, so encoding gives the same text back
    };
    const Case cases[] = {
        {"-8584036228854775808", kTicksOf20261223, true},
        {"-8584036228854775807", kTicksOf20261223 + 1, true},
        {"-8584326471709365429", 639'045'565'145'410'379, true},  // 2026-01-21 01:41:54.5410379
        {"-9223372036854775808", 0, true},
        {"-6067993060854775809", DateTime::kMaxTicks, true},
        {"639335808000000000", kTicksOf20261223, false},    // unmarked: bits 63..62 = 00
        {"5251021826427387904", kTicksOf20261223, false},   // UTC mark: bits 63..62 = 01
        {"-3972350210427387904", kTicksOf20261223, false},  // both bits set
        {"0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = DecodeInstant(c.text);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->utcTicks(), c.ticks);
        // The other texts decode to the right ticks but cannot come back unchanged:
        // "639335808000000000" would be encoded again with the local mark, as
        // "-8584036228854775808".
        if (c.local) {
            EXPECT_EQ(EncodeLocalInstant(*decoded), c.text);
        }
    }
}

TEST(EncodedInstantTest, AnythingElseIsRefusedWithoutCrashing) {
    // Three kinds of refusal: text that is not wholly digits after an optional minus, numbers that
    // do not fit 64 bits, and numbers that fit but whose tick bits lie beyond kMaxTicks.
    const char* const bad[] = {
        "",
        "-",
        " -8584036228854775808",
        "-8584036228854775808 ",
        "-8584036228854775808\n",
        "+639335808000000000",
        "--8584036228854775808",
        "0x10",
        "12a",
        "1.5",
        "abc",
        "9223372036854775808",   // one past the largest 64-bit value
        "-9223372036854775809",  // one below the smallest
        "3155378976000000000",   // ticks one past 9999-12-31
        "-6067993060854775808",  // the same, marked local
        "4611686018427387903",   // all 62 tick bits set
        "99999999999999999999999999",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(DecodeInstant(text));
    }
    // A view into a longer buffer is read only as far as it goes.
    const std::string buffer = "-8584036228854775808999";
    // The 20 characters are the sign and 19 digits. Reading on into the "999" would give a number
    // too large for 64 bits, and the text would be refused.
    const auto prefix = DecodeInstant(std::string_view(buffer).substr(0, 20));
    ASSERT_TRUE(prefix);
    EXPECT_EQ(prefix->utcTicks(), kTicksOf20261223);
}

TEST(EncodedInstantTest, LocalInstantsRoundTripInEveryTimeZone) {
    // The times avoid the hour that is skipped or repeated when clocks change. In Berlin the first
    // two are one tick apart, as 02:00 jumps to 03:00; in New York the next two lie either side of
    // the repeated hour from 01:00 to 02:00.
    const CalendarFields moments[] = {
        {2026, 3, 29, 1, 59, 59, 9'999'999}, {2026, 3, 29, 3, 0, 0, 0},
        {2026, 11, 1, 0, 59, 0, 0},          {2026, 11, 1, 3, 0, 0, 1},
        {2026, 12, 23, 0, 0, 0, 0},          {2000, 2, 29, 12, 34, 56, 7'890'123},
    };
    for (const char* zoneName : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        const ScopedTimeZone zone(zoneName);
        for (const CalendarFields& local : moments) {
            SCOPED_TRACE(std::string(zoneName) + " " + std::to_string(local.month) + "/" +
                         std::to_string(local.day) + " " + std::to_string(local.hour));
            const auto instant = DateTime::FromLocal(local);
            ASSERT_TRUE(instant);
            const std::string text = EncodeLocalInstant(*instant);
            // Ticks stay below 2^62, so with bit 63 set the number is negative for every valid
            // instant.
            EXPECT_EQ(text.front(), '-');
            const auto back = DecodeInstant(text);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->utcTicks(), instant->utcTicks());
            EXPECT_EQ(back->ToLocal(), local);
        }
    }
}

TEST(EncodedInstantTest, TextWrittenInOneZoneMeansTheSameInstantInAnother) {
    std::string text;
    {
        const ScopedTimeZone zone("Europe/Berlin");
        text = EncodeLocalInstant(DateTime::FromLocal({2026, 12, 23, 1, 0, 0, 0}).value());
    }
    EXPECT_EQ(text, "-8584036228854775808");
    const ScopedTimeZone zone("America/New_York");
    // 01:00 in Berlin in winter is midnight UTC, and New York is five hours behind that, so the
    // date there is still the 22nd.
    EXPECT_EQ(DecodeInstant(text)->ToLocal(), (CalendarFields{2026, 12, 22, 19, 0, 0, 0}));
}

}  // namespace
}  // namespace platform
