#pragma once

#include <cstdint>

#include "game/state/GLOBAL.h"

namespace testing_support {

// Puts the balance at `value` for a test's set-up. It goes through the one way the game changes
// the balance, as an opening entry, so the ledger still sums to it.
inline bool SetBalance(std::int64_t value) {
    game::GLOBAL::OpenBalance();
    return game::GLOBAL::ChangeCredit(
        value - game::GLOBAL::ReadStoredBalance(game::GLOBAL::STARTING_BALANCE),
        game::LedgerReason::Opening);
}

}  // namespace testing_support
