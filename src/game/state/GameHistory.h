#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/SpinRecord.h"

namespace platform {
class PrefsStore;
}

namespace game {

// Reading back the games the store kept (see SpinRecord.h), for the history panel and
// `slots --history`. Nothing here writes. During play the grid of the last spin, when it won
// nothing, waits in memory for the next change of the balance (see GameRecords.h): a screen that
// shows the history while the game runs calls GameRecords::Flush() first, or that spin reads as
// one whose grid was never kept.
class GameHistory {
  public:
    // How many spins the store holds now (the oldest beyond its limit are gone).
    static std::int64_t Count(const platform::PrefsStore& prefs);
    // Up to `count` spins, newest first, after leaving out the `skip` newest; each with its
    // bonus games and double-ups. Empty when the store holds none there.
    static std::vector<SpinRecord> Newest(const platform::PrefsStore& prefs, int count,
                                          int skip = 0);
    // The same, and what could not be read as the game writes it (a row with a grid that is not
    // one, a step of no game this game has) goes to `problems`, one line each naming the spin.
    static std::vector<SpinRecord> Newest(const platform::PrefsStore& prefs, int count, int skip,
                                          std::vector<std::string>& problems);
};

}  // namespace game
