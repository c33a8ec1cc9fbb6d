// slots-math: the machine's pay sheet, computed exactly from the game's own rule tables and
// reel draw rule. Prints the law of each reel's visible column, the line-win figures for 1 to
// 20 lines, the chances of free spins and of the bonus game, and what the other features add.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "game/controls/MenuController.h"
#include "game/progression/BonusManager.h"
#include "game/progression/ProgressBar.h"
#include "game/state/CONSTANT.h"
#include "math/BonusGames.h"
#include "math/PaySheet.h"

namespace {

using game::CONSTANT;

// The chance is a divisor, so it must be above zero; 0.005 reads as 1 in 200.0.
std::string OneIn(double chance) {
    char text[32];
    std::snprintf(text, sizeof text, "1 in %.1f", 1.0 / chance);
    return text;
}

void PrintReels(const paysheet::PaySheet& sheet) {
    std::printf(
        "Each reel's visible column in play\n"
        "  A reel holds four symbols; as it spins the lowest leaves and a new one, drawn against\n"
        "  the three that stay, enters at the top. The strip is a Markov chain that the reel's\n"
        "  motion never looks into, so every stop shows its stationary law. Its rows are not\n"
        "  independent: a special kind on one row is barred from the others.\n\n");
    std::printf(
        "  reel  WILD shown  SCATTER shown  BONUS shown  one ordinary kind, per row  "
        "error bound  renewal\n");
    for (int reel = 0; reel < paysheet::REELS; ++reel) {
        const paysheet::ColumnLaw& law = sheet.reels[static_cast<std::size_t>(reel)];
        // Adding up the columns with OBJECT1 in the bottom row, over all middle and top kinds,
        // gives that row's own chance. Each replacement moves the strip down one place, so under
        // the stationary law the other rows have the same chance and one figure serves for all
        // three.
        double ordinary = 0.0;
        for (int column = 0; column < paysheet::COLUMNS; ++column) {
            if (paysheet::KindAt(column, 0) == CONSTANT::OBJECT1) {
                ordinary += law.probability[static_cast<std::size_t>(column)];
            }
        }
        std::printf("  %4d  %10.6f  %13.6f  %11.6f  %26.6f  %11.1e  %7.4f\n", reel + 1,
                    law.ShowsKind(CONSTANT::WILD), law.ShowsKind(CONSTANT::SCATTER),
                    law.ShowsKind(CONSTANT::BONUS), ordinary, law.errorBound,
                    law.renewalContraction);
    }
    std::printf(
        "  (error bound: total variation from the exact law; renewal: the most two strips can\n"
        "  differ after four replacements, whatever they started from. A spin replaces reel 1's\n"
        "  symbols about fifteen times, so one spin's columns hardly depend on the last "
        "spin.)\n\n");
}

void PrintLines(const paysheet::PaySheet& sheet) {
    // The heading and the rows below both follow the order of these bands, so each bandChance must
    // hold one entry per band. Band 0 is the "no win" column, already titled by hand, which is why
    // the heading loop starts at 1.
    const auto bands = paysheet::PopupBands();
    std::printf("Line wins per spin (paid and free spins alike)\n");
    std::printf("  lines   return  hit freq  std dev    no win");
    for (std::size_t b = 1; b < bands.size(); ++b) {
        char label[32];
        // A band excludes its lower end and includes its upper one: above 5 and upTo 10 is
        // labelled 6-10. The last band shows only its lower end.
        if (b + 1 == bands.size()) {
            std::snprintf(label, sizeof label, ">%d", bands[b].above);
        } else {
            std::snprintf(label, sizeof label, "%d-%d", bands[b].above + 1, bands[b].upTo);
        }
        std::printf("  %9s", label);
    }
    std::printf("\n");
    for (const paysheet::LineFigures& f : sheet.lines) {
        std::printf("  %5d  %6.3f%%  %7.3f%%  %7.4f", f.lines, 100 * f.returnPerCredit,
                    100 * f.hitFrequency, f.deviation);
        for (const double p : f.bandChance) {
            std::printf("  %9.6f", p);
        }
        std::printf("\n");
    }
    // The legend names 20 lines, six columns and four popup bands in fixed words, so the last
    // entry has to be the 20-line one, and a change to the bands means a change to this text.
    const paysheet::LineFigures& last = sheet.lines.back();
    std::printf(
        "  return: line wins per credit bet; hit freq: chance of any line win; std dev: of the\n"
        "  win per spin, in total bets; the last six columns: chance of a total win, in bets per\n"
        "  line, in each popup band of the machine (the last four show a win popup).\n"
        "  Error bounds at 20 lines: return %.1e, chances %.1e, std dev %.1e.\n\n",
        last.returnBound, last.chanceBound, last.deviationBound);
}

void PrintFeatures(const paysheet::PaySheet& sheet) {
    std::printf("Features, per spin\n");
    std::printf("  3 or more SCATTER (%d free spins): %.6f%%, %s\n", CONSTANT::TOTAL_FREE_SPIN,
                100 * sheet.scatterChance, OneIn(sheet.scatterChance).c_str());
    std::printf("  3 or more BONUS (the bonus game):  %.6f%%, %s\n", 100 * sheet.bonusChance,
                OneIn(sheet.bonusChance).c_str());
    // Both chances are single figures for the whole sheet, not one per number of lines, and one
    // bound covers them.
    std::printf("  (error bound %.1e)\n\n", sheet.chanceBound);
}

// Paid spins that fill the level bar, added up in the bar's own single precision.
int SpinsToFillBar(int bet, int topBet) {
    // At the top bet a spin adds 1 / SPINS_AT_TOP_BET, at a lower bet proportionally less. The
    // spins are counted by repeated addition, not by a division, since float rounding can leave
    // the sum just under 1 and cost one more spin.
    const float share = static_cast<float>(bet) /
                        (static_cast<float>(topBet) * game::ProgressBar::SPINS_AT_TOP_BET);
    float fill = 0.0f;
    int spins = 0;
    // The bet must be above zero, or the share never moves the bar and the loop does not end. A
    // share of 0.3 gives 0.3, 0.6, 0.9, then 1.2 cut to 1: four spins, with the overshoot lost.
    while (fill < 1.0f) {
        fill += share;
        if (fill > 1.0f) {
            fill = 1.0f;
        }
        ++spins;
    }
    return spins;
}

// Highest level the reward table lists. Both level loops in PrintExtras stop here, so a theme's
// last band may end at this level without the bet row changing.
constexpr int kLastBandedLevel = 89;

void PrintExtras(const paysheet::PaySheet& sheet) {
    std::printf("What else adds to the return, per credit bet\n");
    // Free spins earn the line return again, so the total is (1 + f) times it: with f = 0.1 and a
    // line return of 90%, they add 9% for 99% in all. The one-line figure stands for every number
    // of lines.
    const double f = sheet.freeSpinsPerPaidSpin;
    std::printf(
        "  Free spins: each paid spin brings %.6f free spins on average (retriggers included:\n"
        "    %d x the scatter chance per spin, as a geometric series). They pay line wins like a\n"
        "    paid spin, so they add %.6f x the line return: %.3f%% at any number of lines,\n"
        "    for a line-win return of %.3f%% in all. (This counts a retrigger's chips as kept.)\n",
        f, CONSTANT::TOTAL_FREE_SPIN, f, 100 * f * sheet.at(1).returnPerCredit,
        100 * (1 + f) * sheet.at(1).returnPerCredit);
    std::printf(
        "  Level rewards: a paid spin fills bet / (top bet of the row x %.0f) of the bar; a full\n"
        "    bar pays the theme's reward. Per credit bet that is reward / (spins to fill x lines\n"
        "    x bet), about reward / (%.0f x top bet x lines), whatever the bet:\n",
        game::ProgressBar::SPINS_AT_TOP_BET, game::ProgressBar::SPINS_AT_TOP_BET);
    std::printf(
        "    theme  levels  row  reward  lowest bet: 1, 10, 20 lines       "
        "top bet: 1, 10, 20 lines\n");
    // Themes count from 1 and the tables from 0. PROGRESS_PRICES is read at the same index, so it
    // needs an entry for each theme in THEME_PRICES.
    for (int theme = 1; theme <= static_cast<int>(CONSTANT::THEME_PRICES.size()); ++theme) {
        const int reward = CONSTANT::PROGRESS_PRICES[static_cast<std::size_t>(theme - 1)];
        // THEME_PRICES gives the level at which a theme opens; an entry below 1 starts the table
        // at level 1.
        const int firstLevel =
            std::max(1, CONSTANT::THEME_PRICES[static_cast<std::size_t>(theme - 1)]);
        int level = firstLevel;
        // Each pass prints one band of consecutive levels that share a bet row, then goes on from
        // the level after it. A theme that opens past the last banded level prints nothing.
        while (level <= kLastBandedLevel) {
            const int row = game::MenuController::BetRowFor(level, theme);
            int last = level;
            while (last + 1 <= kLastBandedLevel &&
                   game::MenuController::BetRowFor(last + 1, theme) == row) {
                ++last;
            }
            // The row's first bet is taken as its lowest and its last as the top bet, so the rows
            // must be in ascending order.
            const auto& bets = CONSTANT::betList[static_cast<std::size_t>(row)];
            const int top = bets.back();
            std::printf("    %5d  %2d-%2d  %3d  %6d", theme, level, last, row, reward);
            // Both bets are measured against the same top bet. A tenth of the top bet needs about
            // ten times the spins, so filling the bar costs about the same and the two groups of
            // columns differ only by rounding to whole spins.
            for (const int bet : {bets.front(), top}) {
                const int spins = SpinsToFillBar(bet, top);
                for (const int lines : {1, 10, 20}) {
                    // A reward of 500 after 50 spins of 20 lines at bet 10 is 500 / 10000, or 5%.
                    // Converting spins first keeps the whole product in double, where it cannot
                    // overflow an int.
                    std::printf("  %7.3f%%", 100.0 * reward / (double(spins) * lines * bet));
                }
                std::printf("  ");
            }
            std::printf("\n");
            level = last + 1;
        }
    }
    std::printf(
        "  Timed bonus: credited at the main menu once per %.0f-hour period, not for a spin: per\n"
        "    credit bet it is its credits over what is bet in the period, so it has no bound of\n"
        "    its own; it is left out of every figure above.\n",
        game::BonusManager::PERIOD_HOURS);
    // The chances 1/2 and 1/4 are written into this text, not read from the game, so a change to
    // the double-up rules has to be made here by hand.
    std::printf(
        "  Double-up: a colour guess is right with chance 1/2 and doubles the stake, a face guess\n"
        "    with chance 1/4 and quadruples it: every guess is a fair bet, so the best play and\n"
        "    random play alike, however often they guess, add 0 on average (at most 0: a stake\n"
        "    past what the balance can hold is cut to it). The automatic player never doubles\n"
        "    up.\n");
    std::printf(
        "  Bonus games (opened 1 in %.1f spins; a theme's game is a setting): each game's average\n"
        "    win in credits, exact from its rules and draws, played to its end at the best play,\n"
        "    at random play (each choice uniform among those offered) and at the automatic\n"
        "    player's fixed choices, which slots-sim plays; the back key at once pays 0. The last\n"
        "    three columns are the part of the best play per credit bet, the bonus chance x\n"
        "    credits / (lines x bet):\n",
        1.0 / sheet.bonusChance);
    std::printf("    %-14s %4s  %10s  %11s  %10s  %-10s", "game", "bet", "best play", "random play",
                "automatic", "");
    for (const char* lines : {"1 line", "10 lines", "20 lines"}) {
        std::printf("  %9s", lines);
    }
    std::printf("\n");
    // The bonus table covers only the first bet row, at its lowest and its top bet.
    const int lowestBet = CONSTANT::betList.front().front();
    for (const int bet : {lowestBet, CONSTANT::betList.front().back()}) {
        for (const paysheet::BonusGameAverages& game : paysheet::BonusGamesAt(bet)) {
            std::printf("    %-14s %4d  %10.1f  %11.1f  %10.1f  %-10s", game.name, bet, game.best,
                        game.random, game.automatic, game.anyPlay ? "(any play)" : "");
            // These line counts must match the column titles printed above. With a bonus chance of
            // 0.01 and a best play of 300 credits, 10 lines at bet 1 give 0.01 x 300 / 10, or 30%.
            // Random and automatic play are shown in credits only.
            for (const int lines : {1, 10, 20}) {
                std::printf("  %8.3f%%", 100.0 * sheet.bonusChance * game.best /
                                             (static_cast<double>(lines) * bet));
            }
            std::printf("\n");
        }
    }
    std::printf("    best play, and the automatic player's choice:\n");
    // The wording of the plays is printed once per game, taken from the lowest bet, and stands for
    // both bets in the table.
    for (const paysheet::BonusGameAverages& game : paysheet::BonusGamesAt(lowestBet)) {
        std::printf("      %-14s best: %s\n      %-14s automatic: %s\n", game.name, game.bestPlay,
                    "", game.automaticPlay);
    }
    std::printf(
        "    (A wrong guess keeps what was reached and every egg holds 1 or more, so never\n"
        "    stopping early is part of the best play.)\n");
}

}  // namespace

int main(int argc, char** argv) {
    // The first argument settles the run: help returns 0, anything else is reported on stderr and
    // returns 2, so the sheet is computed only when no argument is given.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf(
                "usage: slots-math\n"
                "Prints the machine's exact pay sheet, computed from the game's rule tables.\n");
            return 0;
        }
        std::fprintf(stderr, "slots-math: unknown option '%s' (try --help)\n", argv[i]);
        return 2;
    }
    // Computed once and passed to each printer by const reference, so all sections quote the same
    // figures.
    const paysheet::PaySheet sheet = paysheet::ComputePaySheet();
    std::printf("The machine's pay sheet, exact from its rule tables and reel draw rule\n\n");
    PrintReels(sheet);
    PrintLines(sheet);
    PrintFeatures(sheet);
    PrintExtras(sheet);
    return 0;
}
