#pragma once

// Writing down what each game was (see SpinRecord.h) as it is played. Every record goes into the
// store in the transaction of a balance change: a spin's start with its bet, a grid that wins
// with the line wins it owes, a bonus game's move with the win it fixes, a double-up's stake and
// each guess with the stake they leave. What has no balance change of its own (a free spin's
// start, the grid of a spin that won nothing, a wrong last guess) waits in memory and goes in
// with the next change the store takes, or with Flush() when the machine screen is left, so a
// recorded game never lacks its ledger entries nor an entry its game.

#include <cstdint>
#include <optional>
#include <string>

#include "game/state/BonusGameChoice.h"
#include "game/state/Ledger.h"
#include "game/state/SpinRecord.h"

namespace platform {
class PrefsStore;
}

namespace game {

class GameRecords {
  public:
    // The store keeps at least this many of the newest spins; older ones go, a hundred at a time,
    // in the transaction that records a new spin.
    static constexpr std::int64_t KEPT_SPINS = 1000;
    static constexpr std::int64_t PRUNE_BATCH = 100;

    struct SpinStart {
        int theme = 1;
        int lines = 0;
        int betPerLine = 0;
        bool free = false;
        bool automatic = false;
        std::int64_t balanceBefore = 0;
    };
    // The number the next spin gets.
    static std::int64_t NextSpin();
    // A spin whose bet `bet` takes: the bet's ledger entry and the spin's start go in together.
    // false when the store did not take the bet: then the spin does not happen.
    static bool StartPaidSpin(const SpinStart& start, std::int64_t bet);
    // A free spin: no bet, so its start waits for the next change.
    static void StartFreeSpin(const SpinStart& start);

    struct GridOutcome {
        SymbolGrid grid{};
        int lines = 0;
        int betPerLine = 0;
        bool intoRun = false;  // its line wins go into the free-spin run's chips
        int scatters = 0;
        int freeSpinsGiven = 0;
        int bonusSymbols = 0;
        std::optional<BonusGame> bonusOpened;
        std::int64_t balanceAfter = 0;  // once its line wins are booked (bonus and double-up apart)
    };
    // The grid of the spin in progress is read; its paid lines are worked out here. Written with
    // the next change (at once when it won: the line wins it owes are that change).
    static void GridRead(const GridOutcome& outcome);

    // A move in the bonus game the spin in progress opened; written with the next change (the
    // win it fixes, or the payout).
    static void BonusStep(const GameStep& step);
    // Inside the transaction that takes a double-up's stake out of the balance, and inside the one
    // that keeps the stake a guess leaves (`guess.amount`).
    static bool WriteDoubleUpStake(platform::PrefsStore& prefs, std::int64_t stake);
    static bool WriteDoubleUpGuess(platform::PrefsStore& prefs, const GameStep& guess);

    // The spin a ledger entry of `reason` belongs to: the one in progress, or after a restart the
    // newest recorded (what is paid back then is its); nullopt for changes outside a game.
    static std::optional<std::int64_t> GameOf(LedgerReason reason);

    // Inside a transaction: writes what waits. false when a write failed.
    static bool WritePending(platform::PrefsStore& prefs);
    // After that transaction committed: what waited is in the store.
    static void PendingWritten();
    // Writes what waits in a transaction of its own (the machine screen is left).
    static void Flush();
};

}  // namespace game
