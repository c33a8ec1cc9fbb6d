#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class PrefsStore;
}

namespace game {

// The check of a store's ledger against its balance: the entries must sum to the stored
// balance, and each entry's balance must be the one before it plus its amount.
struct LedgerAudit {
    struct Total {
        std::string reason;
        std::int64_t entries = 0;
        std::int64_t amount = 0;  // saturating
    };
    std::vector<Total> totals;  // the game's reasons in their fixed order, then any others
    std::int64_t entries = 0;
    std::optional<std::int64_t> balance;   // absent: the store holds no balance yet
    bool sumMatches = false;               // the amounts add up to the balance exactly
    std::optional<std::int64_t> brokenAt;  // seq of the first entry that does not follow on
    bool openingFirst = false;             // the first entry is the opening balance

    bool ok() const { return entries == 0 ? !balance : sumMatches && !brokenAt && openingFirst; }
    std::int64_t Count(const std::string& reason) const;

    static LedgerAudit Of(const platform::PrefsStore& prefs);
};

}  // namespace game
