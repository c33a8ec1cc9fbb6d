/*
 * Checks the computed payline laws against counts made in other ways. The first test walks through
 * the grids of a small invented machine, scores each with GridPoints and compares the whole
 * distribution of points for several line counts. The second checks the chances of special symbols
 * against fractions worked out by hand. The third takes the real reels' laws and rebuilds the mean
 * and the hit chance of a single line.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "game/state/CONSTANT.h"
#include "game/state/LinePattern.h"
#include "game/state/PointManager.h"
#include "math/LineWins.h"

namespace {

using game::CONSTANT;
using paysheet::ColumnIndex;

// The plain reading of the payline rules, one grid at a time: the count the computation must
// agree with exactly.
int GridPoints(const std::array<std::array<int, 3>, 5>& columns, int lines) {
    int total = 0;
    for (int line = 0; line < lines; ++line) {
        const auto& rows = game::LinePattern::allLinePattern[static_cast<std::size_t>(line)];
        const int first = columns[0][static_cast<std::size_t>(rows[0])];
        // A special symbol on the first reel starts no run, so WILD only stands in from the second
        // reel on.
        if (first > CONSTANT::OBJECT9) {
            continue;
        }
        int matches = 1;
        // Counts from the left and stops at the first break: kinds 0, 0, WILD, 0, 4 make a run of
        // four, while 0, 0, 4, 0, 0 make only two and pay nothing.
        while (matches < 5) {
            const int kind =
                columns[static_cast<std::size_t>(matches)]
                       [static_cast<std::size_t>(rows[static_cast<std::size_t>(matches)])];
            if (kind != first && kind != CONSTANT::WILD) {
                break;
            }
            ++matches;
        }
        if (matches >= 3) {
            total += game::PointManager::getPointsForObjets(
                matches, static_cast<CONSTANT::OBJECT_TYPE>(first));
        }
    }
    return total;
}

TEST(LineWinsTest, AgreesWithCountingEveryGridOfASmallMachine) {
    // Three or four columns per reel, chosen so that runs of every length, WILD continuations,
    // two first-reel rows of one kind and non-paying first symbols all occur.
    const std::array<std::vector<std::pair<std::array<int, 3>, double>>, 5> columns{{
        {{{0, 0, 7}, 0.4}, {{10, 4, 4}, 0.35}, {{1, 2, 11}, 0.25}},
        {{{0, 9, 4}, 0.5}, {{7, 0, 3}, 0.3}, {{2, 2, 2}, 0.2}},
        {{{9, 4, 0}, 0.45}, {{0, 7, 1}, 0.35}, {{4, 10, 9}, 0.2}},
        {{{0, 0, 0}, 0.3}, {{4, 9, 7}, 0.3}, {{11, 1, 4}, 0.25}, {{2, 3, 5}, 0.15}},
        {{{0, 4, 7}, 0.6}, {{4, 0, 0}, 0.4}},
    }};
    paysheet::ReelLaws laws{};
    for (int reel = 0; reel < 5; ++reel) {
        for (const auto& [column, p] : columns[static_cast<std::size_t>(reel)]) {
            laws[static_cast<std::size_t>(reel)].probability[static_cast<std::size_t>(
                ColumnIndex(column[0], column[1], column[2]))] = p;
        }
    }
    const std::vector<paysheet::WinLaw> computed = paysheet::LineWinLaws(laws);
    ASSERT_EQ(computed.size(), 20u);
    for (const int lines : {1, 4, 9, 15, 20}) {
        std::map<int, double> counted;
        std::array<std::size_t, 5> pick{};
        while (true) {
            std::array<std::array<int, 3>, 5> grid{};
            double p = 1.0;
            for (int reel = 0; reel < 5; ++reel) {
                const auto& [column, chance] =
                    columns[static_cast<std::size_t>(reel)][pick[static_cast<std::size_t>(reel)]];
                grid[static_cast<std::size_t>(reel)] = column;
                // The reels are independent, so a grid's chance is a product: the first grid has
                // 0.4 * 0.5 * 0.45 * 0.3 * 0.6 = 0.0162.
                p *= chance;
            }
            counted[GridPoints(grid, lines)] += p;
            int reel = 0;
            // Steps pick like an odometer with the first reel fastest: {2, 0, 0, 0, 0} wraps and
            // carries to {0, 1, 0, 0, 0}. After 3 * 3 * 3 * 4 * 2 = 216 grids all five reels wrap
            // and reel ends at 5.
            while (reel < 5 && ++pick[static_cast<std::size_t>(reel)] ==
                                   columns[static_cast<std::size_t>(reel)].size()) {
                pick[static_cast<std::size_t>(reel)] = 0;
                ++reel;
            }
            if (reel == 5) {
                break;
            }
        }
        const auto& law = computed[static_cast<std::size_t>(lines - 1)].chanceOfPoints;
        // Equal sizes, with each counted total found below, mean the law holds no totals beyond
        // those counted; grids that win nothing are counted under 0.
        ASSERT_EQ(law.size(), counted.size()) << lines << " lines";
        for (const auto& [points, p] : counted) {
            ASSERT_TRUE(law.contains(points)) << lines << " lines, " << points << " points";
            EXPECT_NEAR(law.at(points), p, 1e-14) << lines << " lines, " << points << " points";
        }
    }
}

TEST(LineWinsTest, SpecialCountsAddUpReelByReel) {
    paysheet::ReelLaws laws{};
    // Reels 1 to 4 show a SCATTER with chance 1/2, reel 5 never.
    for (int reel = 0; reel < 5; ++reel) {
        auto& p = laws[static_cast<std::size_t>(reel)].probability;
        p[static_cast<std::size_t>(ColumnIndex(0, 0, 0))] = reel < 4 ? 0.5 : 1.0;
        if (reel < 4) {
            p[static_cast<std::size_t>(ColumnIndex(0, CONSTANT::SCATTER, 0))] = 0.5;
        }
    }
    // At least three of four even chances: 4 ways for exactly three and 1 for all four, out of 16.
    // That the count means "at least" also shows in the chance of 1 for a count of 0.
    EXPECT_DOUBLE_EQ(paysheet::ChanceOfSpecialCount(laws, CONSTANT::SCATTER, 3), 5.0 / 16);
    EXPECT_DOUBLE_EQ(paysheet::ChanceOfSpecialCount(laws, CONSTANT::SCATTER, 0), 1.0);
    EXPECT_DOUBLE_EQ(paysheet::ChanceOfSpecialCount(laws, CONSTANT::BONUS, 1), 0.0);
}

}  // namespace

namespace {

TEST(LineWinsTest, OneLineOfTheRealReelsMatchesItsRowByRowCount) {
    // One line crosses one cell per reel, and the reels are independent, so its law follows
    // from each reel's law of the bottom row alone: a check of the merging of interchangeable
    // kinds that the full computation does.
    const paysheet::ReelLaws reels = paysheet::MachineReelLaws();
    std::array<std::array<double, paysheet::KINDS>, 5> bottom{};
    for (int reel = 0; reel < 5; ++reel) {
        for (int column = 0; column < paysheet::COLUMNS; ++column) {
            // Sums over the upper two rows, leaving each kind's chance on the bottom cell.
            bottom[static_cast<std::size_t>(reel)]
                  [static_cast<std::size_t>(paysheet::KindAt(column, 0))] +=
                reels[static_cast<std::size_t>(reel)].probability[static_cast<std::size_t>(column)];
        }
    }
    double mean = 0.0;
    double hit = 0.0;
    for (int kind = 0; kind <= CONSTANT::OBJECT9; ++kind) {
        double run = bottom[0][static_cast<std::size_t>(kind)];  // chance the run reaches m
        for (int matches = 2; matches <= 5; ++matches) {
            const auto& cells = bottom[static_cast<std::size_t>(matches - 1)];
            const double goesOn = cells[static_cast<std::size_t>(kind)] + cells[CONSTANT::WILD];
            // Here run is the chance that the first matches - 1 reels agree, so this is the chance
            // of a run of exactly that length. With 0.1 on the first reel and 0.15 to go on at
            // each step, a run reaches three with 0.1 * 0.15 * 0.15 = 0.00225 and ends there with
            // 0.00225 * 0.85 = 0.0019125.
            const double endsHere = run * (1 - goesOn);
            if (matches - 1 >= 3) {
                const double pays = game::PointManager::getPointsForObjets(
                    matches - 1, static_cast<CONSTANT::OBJECT_TYPE>(kind));
                mean += endsHere * pays;
                hit += endsHere;
            }
            run *= goesOn;
        }
        // A run of five has no sixth reel to break it, so what is left of run counts whole.
        // Different first kinds exclude each other, which lets their shares simply add up.
        mean += run *
                game::PointManager::getPointsForObjets(5, static_cast<CONSTANT::OBJECT_TYPE>(kind));
        hit += run;
    }
    const paysheet::WinLaw law = paysheet::LineWinLaws(reels, {1}).front();
    EXPECT_NEAR(law.Mean(), mean, 1e-12);
    EXPECT_NEAR(law.ChanceOfAnyWin(), hit, 1e-12);
}

}  // namespace
