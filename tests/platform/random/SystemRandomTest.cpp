/*
 * Checks the generator's half-open ranges, its spread and its seeding. Equal seeds must replay
 * equal sequences, an empty or reversed range answers its minimum, and generators made without a
 * seed must differ in the one they report.
 */
#include "platform/random/SystemRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace platform {
namespace {

std::vector<int> Draws(SystemRandom& random, int count, int min, int maxExclusive) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.Range(min, maxExclusive));
    }
    return out;
}

// Pins the exact draws of one seed: a seeded run must replay the same spins on every platform
// and after every change to the generator.
TEST(SystemRandomTest, SeededDrawsAreFixed) {
    SystemRandom random(20261223);
    EXPECT_EQ(random.seed(), 20261223u);
    EXPECT_EQ(Draws(random, 12, 0, 100),
              (std::vector<int>{85, 43, 48, 11, 37, 83, 2, 79, 78, 26, 46, 0}));
    SystemRandom same(20261223);
    SystemRandom next(20261224);
    // 200 draws leave two neighbouring seeds no real chance of agreeing, and the range takes in
    // negative results too.
    const std::vector<int> replay = Draws(same, 200, -50, 50);
    SystemRandom third(20261223);
    EXPECT_EQ(Draws(third, 200, -50, 50), replay);
    EXPECT_NE(Draws(next, 200, -50, 50), replay);
}

TEST(SystemRandomTest, DrawsCoverTheRangeEvenly) {
    SystemRandom random(7);
    constexpr int kMin = -3;
    constexpr int kMax = 3;
    constexpr int kDraws = 60'000;
    std::array<int, kMax - kMin> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.Range(kMin, kMax);
        ASSERT_GE(value, kMin);
        ASSERT_LT(value, kMax);
        ++counts[value - kMin];
    }
    for (int count : counts) {
        // Six values from -3 to 2 share 60000 draws, so each count may stray 500 from 10000. The
        // fixed seed makes the counts the same on every run.
        EXPECT_NEAR(count, kDraws / counts.size(), kDraws / counts.size() * 0.05);
    }
}

TEST(SystemRandomTest, EdgeRangesStayInside) {
    SystemRandom random(11);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random.Range(0, 1), 0);
        EXPECT_EQ(random.Range(5, 5), 5);
        EXPECT_EQ(random.Range(5, 2), 5);
        // This range is 4294967295 wide, more than an int holds, so its width cannot be worked out
        // in int.
        EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_GE(random.Range(INT_MAX - 2, INT_MAX), INT_MAX - 2);
        EXPECT_LT(random.Range(INT_MIN, INT_MIN + 2), INT_MIN + 2);
    }
}

TEST(SystemRandomTest, UnseededGeneratorsPickTheirOwnSeed) {
    const SystemRandom a;
    const SystemRandom b;
    EXPECT_NE(a.seed(), b.seed());
}

}  // namespace
}  // namespace platform
