// The bonus games' averages against a plain count of each game done apart in exact fractions
// (every set of eggs holding 1 and every set of picks; the odd-or-even and number-spin ladders
// rung by rung), so that a wrong bound, a wrong law or a best play that cannot be reached shows.
#include <gtest/gtest.h>

#include <string>

#include "math/BonusGames.h"

namespace {

TEST(BonusGamesTest, EachGameAveragesWhatAPlainCountOfItsRulesGives) {
    struct Case {
        paysheet::BonusGameAverages game;
        int bet;
        double best;
        double random;
        double automatic;
    };
    const Case cases[] = {
        // Faces pay 15, 2, 3, 4, 5 and 6 times the bet.
        {paysheet::PickTheCardAverages(100), 100, 3500.0 / 6, 3500.0 / 6, 3500.0 / 6},
        {paysheet::PickTheCardAverages(1000), 1000, 35000.0 / 6, 35000.0 / 6, 35000.0 / 6},
        // Numbers 2 to 49 (mean 25.5) at bet 100, 2 to 499 at bet 1000; four of the first eleven
        // eggs hold 1. Not the cube of the mean (16,581.4 at bet 100): only the last egg is sure.
        {paysheet::EggPickAverages(100), 100, 2932551.0 / 440, 1002613.0 / 220, 5088353.0 / 1320},
        {paysheet::EggPickAverages(1000), 1000, 2654849601.0 / 440, 887300563.0 / 220,
         4443554903.0 / 1320},
        // 50 of the 99 numbers are even; a random guess is right half the time.
        {paysheet::OddOrEvenAverages(), 100, 1525.1776131052768, 767875.0 / 512,
         1525.1776131052768},
        // The next middle number is uniform over the eight other digits.
        {paysheet::NumberSpinAverages(), 100, 78167869452875.0 / 12884901888, 306625.0 / 256,
         78167869452875.0 / 12884901888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game.name) + " at bet " + std::to_string(c.bet));
        EXPECT_NEAR(c.game.best, c.best, 1e-9 * c.best);
        EXPECT_NEAR(c.game.random, c.random, 1e-9 * c.random);
        EXPECT_NEAR(c.game.automatic, c.automatic, 1e-9 * c.automatic);
        EXPECT_EQ(c.game.anyPlay, c.best == c.random);
    }
}

}  // namespace
