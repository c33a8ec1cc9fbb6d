#pragma once

// What one payline pays on a stopped grid: the one statement of the pay rule, used by the machine
// as it evaluates a spin and by everything that checks a recorded spin afterwards.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/state/CONSTANT.h"
#include "game/state/Credits.h"
#include "game/state/LinePattern.h"
#include "game/state/PointManager.h"
#include "game/state/SpinRecord.h"

namespace game {

inline constexpr int MATCHES_TO_WIN = 3;

struct LineResult {
    int symbol = 0;           // the kind on the first reel
    int count = 0;            // the unbroken run from the first reel; a win from 3 up
    std::int64_t amount = 0;  // credits; 0 unless an ordinary kind runs 3 or more
};

// Payline `pattern` (0 to 19) on `grid` at `betPerLine`: the symbol on the first reel and the run
// of it (WILD standing in) along the line. A SCATTER or BONUS on the first reel starts no run; a
// run of WILDs lights the line but pays nothing.
inline LineResult PayOfLine(const SymbolGrid& grid, int pattern, int betPerLine) {
    const auto& rows = LinePattern::allLinePattern[static_cast<std::size_t>(pattern)];
    LineResult result;
    result.symbol = grid[static_cast<std::size_t>(rows[0])][0];
    if (result.symbol > CONSTANT::WILD || result.symbol < 0) {
        return result;
    }
    for (int reel = 0; reel < CONSTANT::REEL_COUNT; ++reel) {
        const int row = rows[static_cast<std::size_t>(reel)];
        const int cell = grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(reel)];
        if (cell != result.symbol && cell != CONSTANT::WILD) {
            break;
        }
        ++result.count;
    }
    if (result.count >= MATCHES_TO_WIN && result.symbol <= CONSTANT::OBJECT9) {
        const int points = PointManager::getPointsForObjets(
            result.count, static_cast<CONSTANT::OBJECT_TYPE>(result.symbol));
        result.amount = MultiplyCredits(points, betPerLine);
    }
    return result;
}

// Every payline among the first `lines` that pays, in payline order.
inline std::vector<PaidLine> PaidLinesOf(const SymbolGrid& grid, int lines, int betPerLine) {
    std::vector<PaidLine> paid;
    const int active = std::clamp(lines, 0, CONSTANT::LINE_COUNT);
    for (int pattern = 0; pattern < active; ++pattern) {
        const LineResult line = PayOfLine(grid, pattern, betPerLine);
        if (line.amount > 0) {
            paid.push_back({pattern + 1, line.symbol, line.count, line.amount});
        }
    }
    return paid;
}

inline std::int64_t TotalOf(const std::vector<PaidLine>& lines) {
    std::int64_t total = 0;
    for (const PaidLine& line : lines) {
        total = AddCredits(total, line.amount);
    }
    return total;
}

}  // namespace game
