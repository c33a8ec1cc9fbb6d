/*
 * Pins fixed rule data and number formatting to literal expected values: payouts, payline shapes,
 * bet rows, prices and the text form of floats. The tests share no state and need no harness, so
 * they can run in any order. A deliberate change to a table has to be made here too.
 */
#include <gtest/gtest.h>

#include "game/state/CONSTANT.h"
#include "game/state/LinePattern.h"
#include "game/state/PointManager.h"
#include "game/state/TextFormat.h"

namespace {

using game::CONSTANT;
using game::LinePattern;
using game::PointManager;

TEST(RuleTablesTest, Payouts) {
    struct Case {
        int matches;
        CONSTANT::OBJECT_TYPE kind;
        int points;
    };
    // The samples vary both the match count and the kind, since the payout depends on both: four
    // of OBJECT4 pay 15, but four of OBJECT8 pay 100.
    const Case cases[] = {{3, CONSTANT::OBJECT1, 5},   {4, CONSTANT::OBJECT4, 15},
                          {5, CONSTANT::OBJECT5, 70},  {3, CONSTANT::OBJECT7, 15},
                          {4, CONSTANT::OBJECT8, 100}, {5, CONSTANT::OBJECT9, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.matches) + " of kind " + std::to_string(c.kind));
        EXPECT_EQ(PointManager::getPointsForObjets(c.matches, c.kind), c.points);
    }
}

TEST(RuleTablesTest, PaylineShapes) {
    using Row = std::array<int, 5>;
    EXPECT_EQ(LinePattern::allLinePattern[0], (Row{0, 0, 0, 0, 0}));
    EXPECT_EQ(LinePattern::allLinePattern[1], (Row{1, 1, 1, 1, 1}));
    EXPECT_EQ(LinePattern::allLinePattern[2], (Row{2, 2, 2, 2, 2}));
    EXPECT_EQ(LinePattern::allLinePattern[7], (Row{0, 1, 0, 1, 0}));
    EXPECT_EQ(LinePattern::allLinePattern[12], (Row{0, 2, 0, 2, 0}));
    EXPECT_EQ(LinePattern::allLinePattern[15], (Row{1, 0, 0, 0, 1}));
    // No two paylines are the same path.
    for (int a = 0; a < CONSTANT::LINE_COUNT; ++a) {
        // Starting at a + 1 compares each pair once and keeps a line from being compared with
        // itself.
        for (int b = a + 1; b < CONSTANT::LINE_COUNT; ++b) {
            EXPECT_NE(LinePattern::allLinePattern[a], LinePattern::allLinePattern[b])
                << a << " " << b;
        }
    }
}

TEST(RuleTablesTest, BetRowsAscendAndThemePrices) {
    for (const auto& row : CONSTANT::betList) {
        // is_sorted accepts equal neighbours, so a repeated bet would pass; only a drop fails.
        EXPECT_TRUE(std::is_sorted(row.begin(), row.end()));
    }
    EXPECT_EQ(CONSTANT::THEME_PRICES[0], 0);
    EXPECT_EQ(CONSTANT::THEME_PRICES[1], 30);
    EXPECT_EQ(CONSTANT::THEME_PRICES[2], 60);
    EXPECT_EQ(CONSTANT::PROGRESS_PRICES[2], 40000);
}

TEST(RuleTablesTest, FloatsAreShownInTheGeneralFormat) {
    struct Case {
        float value;
        const char* text;
    };
    // Seven significant digits are kept: 9999999 stays plain, 15000000 needs eight and turns to an
    // exponent, and 1234567.8 rounds to 1234568. Negative zero loses its sign.
    const Case cases[] = {{0.0f, "0"},
                          {2500.0f, "2500"},
                          {52.5f, "52.5"},
                          {9999999.0f, "9999999"},
                          {15000000.0f, "1.5E+07"},
                          {-0.0f, "0"},
                          {1234567.8f, "1234568"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::FormatFloat(c.value), c.text);
    }
}

}  // namespace
