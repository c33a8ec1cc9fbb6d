#pragma once

#include <cstdint>

#include "game/machine/SlotMachine.h"

namespace sim {

// What a run of spins measured, in sums that merge across jobs. Wins are in total bets of the
// spin (its line win over lines x bet), so spins at different bets add up.
struct SpinCounts {
    std::int64_t spins = 0;
    std::int64_t paidSpins = 0;
    double sumWin = 0.0;
    double sumWinSquared = 0.0;
    std::int64_t hits = 0;
    std::int64_t freeSpinAwards = 0;
    std::int64_t bonusGames = 0;
    // Everything the balance saw: credits bet on paid spins, and the balance's change.
    double creditsBet = 0.0;
    double balanceChange = 0.0;

    void Add(const game::SlotMachine::SpinTally& spin, int lines);
    void Merge(const SpinCounts& other);
};

}  // namespace sim
