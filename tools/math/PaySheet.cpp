#include "math/PaySheet.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/machine/WinPopupBands.h"
#include "game/state/CONSTANT.h"

namespace paysheet {

std::array<Band, BANDS> PopupBands() {
    std::array<Band, BANDS> bands{};
    bands[0] = {std::numeric_limits<int>::min(), 0};
    std::size_t next = 1;
    int below = 0;
    // The machine lists its bands largest first.
    for (auto band = game::WIN_POPUP_BANDS.rbegin(); band != game::WIN_POPUP_BANDS.rend(); ++band) {
        bands[next++] = {below, band->above};
        below = band->above;
    }
    bands[next] = {below, std::numeric_limits<int>::max()};
    return bands;
}

PaySheet ComputePaySheet(const std::vector<int>& lineCounts) {
    PaySheet sheet;
    sheet.reels = MachineReelLaws();
    sheet.laws = LineWinLaws(sheet.reels, lineCounts);
    const std::vector<WinLaw>& laws = sheet.laws;
    const std::array<Band, BANDS> bands = PopupBands();
    double reelBound = 0.0;
    for (const ColumnLaw& law : sheet.reels) {
        reelBound += law.errorBound;
    }
    sheet.lines.resize(MAX_LINES);
    for (const WinLaw& law : laws) {
        LineFigures& figures = sheet.lines[static_cast<std::size_t>(law.lines - 1)];
        const double lines = law.lines;
        const double maxPoints =
            law.chanceOfPoints.empty() ? 0 : law.chanceOfPoints.rbegin()->first;
        figures.lines = law.lines;
        figures.returnPerCredit = law.Mean() / lines;
        figures.hitFrequency = law.ChanceOfAnyWin();
        figures.deviation = std::sqrt(law.Variance()) / lines;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            figures.bandChance[b] = law.ChanceBetween(bands[b].above, bands[b].upTo);
        }
        // A law off by at most e in total variation moves a mean of values in [0, M] by at
        // most e M, and the second moment by at most e M^2.
        figures.chanceBound = law.errorBound;
        figures.returnBound = law.errorBound * maxPoints / lines;
        const double meanBound = law.errorBound * maxPoints;
        const double varianceBound =
            law.errorBound * maxPoints * maxPoints + 2 * law.Mean() * meanBound;
        figures.deviationBound = varianceBound / (2 * std::sqrt(law.Variance())) / lines;
    }
    sheet.scatterChance = ChanceOfSpecialCount(sheet.reels, game::CONSTANT::SCATTER, 3);
    sheet.bonusChance = ChanceOfSpecialCount(sheet.reels, game::CONSTANT::BONUS, 3);
    sheet.chanceBound = reelBound + 1e-15;
    // Each spin that shows the scatters adds a run: a paid spin starts 1 + m + m^2 + ... spins
    // with m = runs' length x scatter chance, taking spins as independent (a spin renews every
    // strip many times over, so they are within the reels' renewal contraction of it).
    const double perSpin = game::CONSTANT::TOTAL_FREE_SPIN * sheet.scatterChance;
    sheet.freeSpinsPerPaidSpin = perSpin / (1 - perSpin);
    return sheet;
}

}  // namespace paysheet
