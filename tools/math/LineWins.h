#pragma once

#include <array>
#include <map>
#include <vector>

#include "game/state/CONSTANT.h"
#include "game/state/LinePattern.h"
#include "math/ReelLaw.h"

namespace paysheet {

inline constexpr int REELS = game::CONSTANT::REEL_COUNT;
inline constexpr int MAX_LINES = game::CONSTANT::LINE_COUNT;
using ReelLaws = std::array<ColumnLaw, REELS>;

// The law of one spin's total line win, in multiples of the bet per line (the payout table's
// unit), for a number of played lines.
struct WinLaw {
    int lines = 0;
    std::map<int, double> chanceOfPoints;  // total points -> chance
    double errorBound = 0.0;               // total variation bound on chanceOfPoints

    double Mean() const;
    double Variance() const;
    double ChanceOfAnyWin() const;
    // Chance of a total of more than `above` and at most `upTo` points.
    double ChanceBetween(int above, int upTo) const;
};

// Exact laws for each of `lineCounts` (1 to MAX_LINES; empty: all of them, entry L - 1 for L
// lines), from the reels' column laws (the reels are independent) and the machine's own
// payline, payout and matching rules.
std::vector<WinLaw> LineWinLaws(const ReelLaws& reels, const std::vector<int>& lineCounts = {});

// The reels of the machine, 1 to 5, each with its law in play.
ReelLaws MachineReelLaws();

// Chance that `atLeast` or more of the visible cells show the special `kind`. A reel shows a
// special kind at most once, so the count is a sum of independent reel events.
double ChanceOfSpecialCount(const ReelLaws& reels, int kind, int atLeast);

}  // namespace paysheet
