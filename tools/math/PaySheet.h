#pragma once

#include <array>
#include <vector>

#include "math/LineWins.h"

namespace paysheet {

// The popup bands of the machine, smallest first, as ranges of total points (bets per line):
// no win, wins too small for a popup, then each popup's band.
inline constexpr int BANDS = 6;
struct Band {
    int above;  // more than this many points
    int upTo;   // and at most this many
};
std::array<Band, BANDS> PopupBands();

// The figures of one number of lines, all per spin (paid and free spins alike).
struct LineFigures {
    int lines = 0;
    double returnPerCredit = 0.0;  // line wins per credit bet
    double hitFrequency = 0.0;     // chance of any line win
    double deviation = 0.0;        // standard deviation of the win, in total bets
    std::array<double, BANDS> bandChance{};
    double returnBound = 0.0;  // error bounds of the figures above
    double chanceBound = 0.0;
    double deviationBound = 0.0;
};

struct PaySheet {
    ReelLaws reels;
    std::vector<LineFigures> lines;  // entry L - 1 for L lines
    std::vector<WinLaw> laws;        // the laws behind them, in the order they were asked for
    double scatterChance = 0.0;      // three or more SCATTER: free spins
    double bonusChance = 0.0;        // three or more BONUS: the bonus game
    // Free spins that one paid spin brings on average, retriggers included (a free spin that
    // shows the scatters again adds another run).
    double freeSpinsPerPaidSpin = 0.0;
    double chanceBound = 0.0;

    const LineFigures& at(int lineCount) const {
        return lines[static_cast<std::size_t>(lineCount - 1)];
    }
};

// Everything exact from the rule tables; `lineCounts` empty means all of 1 to 20.
PaySheet ComputePaySheet(const std::vector<int>& lineCounts = {});

}  // namespace paysheet
