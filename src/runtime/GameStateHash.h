#pragma once

#include <cstdint>

#include "platform/replay/Recording.h"

namespace platform {
class Engine;
class PrefsStore;
}  // namespace platform

namespace runtime {

// The fingerprint of a run's state that a recording keeps every so often and a replay checks.
// It covers what decides the game and what the player keeps: every stored value (balance, level,
// level bar, switches, timed-bonus instants...), the ledger entries written since the last
// fingerprint, the game-wide values of GLOBAL (balance and win in memory, lines, bet, theme,
// free and automatic spins, the free-spin run and its chips), and the scene on screen. Each
// fingerprint folds in the one before it, so once two runs part they never agree again; the
// ledger is read only from where the last fingerprint stopped, so the cost does not grow with
// it. Positions of objects and animations are left out: they follow from the rest.
class GameStateHash {
  public:
    // The ledger as it is now is taken as seen: both runs of a session start from the same one.
    GameStateHash(const platform::PrefsStore& store, const platform::Engine& engine);

    std::uint64_t Next();

    // What the saved game is at the end of a session: the balance and the whole ledger.
    static platform::RecordingEnd SavedState(const platform::PrefsStore& store);

  private:
    const platform::PrefsStore& store_;
    const platform::Engine& engine_;
    std::uint64_t chain_ = 0;
    std::int64_t ledgerSeen_ = 0;
};

}  // namespace runtime
