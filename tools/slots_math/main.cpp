#include <chrono>
#include <cmath>
#include <cstdio>

#include "math/LineWins.h"

int main() {
    const auto t0 = std::chrono::steady_clock::now();
    const paysheet::ReelLaws reels = paysheet::MachineReelLaws();
    const auto t1 = std::chrono::steady_clock::now();
    const auto laws = paysheet::LineWinLaws(reels);
    const auto t2 = std::chrono::steady_clock::now();
    for (const auto& law : laws) {
        std::printf("%2d %.6f %.6f %.4f\n", law.lines, law.Mean() / law.lines, law.ChanceOfAnyWin(),
                    std::sqrt(law.Variance()) / law.lines);
    }
    std::printf("reels %.3fs lines %.3fs err %.3g contraction %.4f\n",
                std::chrono::duration<double>(t1 - t0).count(),
                std::chrono::duration<double>(t2 - t1).count(), laws[0].errorBound,
                reels[0].renewalContraction);
}
