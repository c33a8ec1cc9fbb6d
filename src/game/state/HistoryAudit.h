#pragma once

// The check of the recorded games against the ledger: every recorded spin has the ledger entries
// its record calls for and every entry that belongs to a spin has its record. The line wins are
// worked out again from each recorded grid by the game's own pay rule (LinePay.h), so a record
// or an entry that was changed, or a payout the grid never won, is found.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/SpinRecord.h"

namespace platform {
class PrefsStore;
}

namespace game {

struct HistoryAudit {
    std::vector<SpinRecord> spins;  // every spin the store keeps, oldest first
    std::int64_t entriesChecked = 0;
    // The first disagreement, naming the spin or the ledger entry and what differs.
    std::optional<std::string> mismatch;

    bool ok() const { return !mismatch; }

    static HistoryAudit Of(const platform::PrefsStore& prefs);
};

}  // namespace game
