#pragma once

#include <cstdio>

#include "SpinCounts.h"
#include "math/LineWins.h"
#include "math/PaySheet.h"

namespace sim {

// A figure measured against the pay sheet: the standard error is the pay sheet's own spread
// of the figure's estimator over the spins played, so the z-score asks how likely the measured
// value is if the machine plays by the pay sheet.
struct Comparison {
    const char* name;
    double measured;
    double expected;
    double standardError;
    double z() const { return standardError > 0 ? (measured - expected) / standardError : 0.0; }
};

inline constexpr double Z_LIMIT = 4.0;

// The five figures the simulator checks: line-win return, hit frequency, standard deviation,
// free-spin chance and bonus-game chance.
std::vector<Comparison> Compare(const SpinCounts& counts, const paysheet::WinLaw& law,
                                const paysheet::PaySheet& sheet);

// Prints the comparisons and what the balance saw; true when every |z| is within Z_LIMIT.
bool PrintReport(std::FILE* out, const SpinCounts& counts, const std::vector<Comparison>& rows,
                 int lines);

}  // namespace sim
