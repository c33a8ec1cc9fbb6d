/*
 * Checks a simulated run against the computed pay sheet. Compare turns the raw counts into
 * estimates and pairs each with its exact value and a standard error taken from the law, not from
 * the sample. PrintReport prints those rows with their z-scores and returns whether all stayed
 * within Z_LIMIT.
 */
#include "Report.h"

#include <cmath>

namespace sim {

// The spin count is a divisor, so at least one spin must have been counted, and the counts must
// come from play at law.lines.
std::vector<Comparison> Compare(const SpinCounts& counts, const paysheet::WinLaw& law,
                                const paysheet::PaySheet& sheet) {
    const double n = static_cast<double>(counts.spins);
    const double lines = law.lines;
    // Moments of the win per spin in total bets, from the exact law.
    double mean = 0.0;
    // Points over lines is the win in total bets: 40 points on 20 lines is 2.
    for (const auto& [points, p] : law.chanceOfPoints) {
        mean += p * points / lines;
    }
    double variance = 0.0;
    // Needed only for the error of the standard deviation: the variance's error is sqrt((fourth -
    // variance²) / n), and dividing by 2 sd carries it through the square root.
    double fourth = 0.0;
    for (const auto& [points, p] : law.chanceOfPoints) {
        const double d = points / lines - mean;
        variance += p * d * d;
        fourth += p * d * d * d * d;
    }
    const double sd = std::sqrt(variance);
    const double measuredMean = counts.sumWin / n;
    // Rounding could push the difference below zero, hence the outer max; the inner one keeps a
    // single spin from dividing by zero.
    const double measuredVariance =
        std::max(0.0, counts.sumWinSquared / n - measuredMean * measuredMean) * n /
        std::max(1.0, n - 1);
    const double hit = law.ChanceOfAnyWin();
    // Binomial error: p = 0.01 over 1,000,000 spins gives about 0.0001.
    auto proportion = [n](double p) { return std::sqrt(p * (1 - p) / n); };
    return {
        {"line-win return", measuredMean, mean, sd / std::sqrt(n)},
        {"hit frequency", static_cast<double>(counts.hits) / n, hit, proportion(hit)},
        // The sample deviation's spread, from the law's fourth central moment.
        {"std deviation", std::sqrt(measuredVariance), sd,
         std::sqrt(std::max(0.0, fourth - variance * variance) / n) / (2 * sd)},
        {"free spins (3+ SCATTER)", static_cast<double>(counts.freeSpinAwards) / n,
         sheet.scatterChance, proportion(sheet.scatterChance)},
        {"bonus game (3+ BONUS)", static_cast<double>(counts.bonusGames) / n, sheet.bonusChance,
         proportion(sheet.bonusChance)},
    };
}

bool PrintReport(std::FILE* out, const SpinCounts& counts, const std::vector<Comparison>& rows,
                 int lines) {
    std::fprintf(out, "%lld spins (%lld paid, %lld free) at %d lines\n",
                 static_cast<long long>(counts.spins), static_cast<long long>(counts.paidSpins),
                 static_cast<long long>(counts.spins - counts.paidSpins), lines);
    std::fprintf(out, "  %-24s %12s %12s %12s %8s\n", "per spin", "measured", "std error",
                 "slots-math", "z");
    bool agree = true;
    for (const Comparison& row : rows) {
        const double z = row.z();
        const bool within = std::abs(z) <= Z_LIMIT;
        agree = agree && within;
        std::fprintf(out, "  %-24s %12.6f %12.6f %12.6f %8.2f%s\n", row.name, row.measured,
                     row.standardError, row.expected, z, within ? "" : "  <- beyond 4");
    }
    // The balance change is net of bets, so they are added back: 1000 bet and a change of -50 give
    // 0.95. This figure does not affect the verdict.
    if (counts.creditsBet > 0) {
        // Everything together: line wins, free spins, level rewards, bonus games and the timed
        // bonus, as the balance saw them.
        std::fprintf(out, "  all that came back per credit bet (every feature, measured): %.6f\n",
                     (counts.balanceChange + counts.creditsBet) / counts.creditsBet);
    }
    std::fprintf(out, agree ? "agrees with slots-math within 4 standard errors\n"
                            : "DISAGREES with slots-math\n");
    return agree;
}

}  // namespace sim
