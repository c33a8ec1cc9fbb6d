/*
 * Keeps the running sums of a run: Add takes in one spin, and Merge joins the sums of separate
 * jobs.
 */
#include "SpinCounts.h"

namespace sim {

void SpinCounts::Add(const game::SlotMachine::SpinTally& spin, int lines) {
    ++spins;
    const double totalBet = static_cast<double>(lines) * spin.bet;
    // At 20 lines and bet 5, a line win of 250 counts as 2.5 and adds 6.25 to the squares. A zero
    // bet counts as no win.
    const double win = totalBet > 0 ? static_cast<double>(spin.lineWin) / totalBet : 0.0;
    sumWin += win;
    sumWinSquared += win * win;
    hits += spin.lineWin > 0 ? 1 : 0;
    freeSpinAwards += spin.freeSpinsAwarded ? 1 : 0;
    bonusGames += spin.bonusGameOpened ? 1 : 0;
    if (spin.paid) {
        ++paidSpins;
        creditsBet += totalBet;
    }
}

void SpinCounts::Merge(const SpinCounts& other) {
    spins += other.spins;
    paidSpins += other.paidSpins;
    sumWin += other.sumWin;
    sumWinSquared += other.sumWinSquared;
    hits += other.hits;
    freeSpinAwards += other.freeSpinAwards;
    bonusGames += other.bonusGames;
    creditsBet += other.creditsBet;
    balanceChange += other.balanceChange;
}

}  // namespace sim
