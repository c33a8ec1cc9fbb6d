/*
 * Walks the ledger once, oldest entry first, and gathers what ok() judges: the first entry's form,
 * the chain of balances, the exact sum and a total per reason. It only reads the store, so a
 * failed check changes nothing.
 */
#include "game/state/LedgerAudit.h"

#include "game/state/CONSTANT.h"
#include "game/state/Credits.h"
#include "game/state/GLOBAL.h"
#include "game/state/Ledger.h"
#include "platform/store/PrefsStore.h"

namespace game {

std::int64_t LedgerAudit::Count(const std::string& reason) const {
    for (const Total& total : totals) {
        if (total.reason == reason) {
            return total.entries;
        }
    }
    return 0;
}

LedgerAudit LedgerAudit::Of(const platform::PrefsStore& prefs) {
    LedgerAudit audit;
    for (LedgerReason reason : ALL_LEDGER_REASONS) {
        audit.totals.push_back({std::string(LedgerReasonName(reason)), 0, 0});
    }
    // Without the key the balance stays absent, which keeps a store that holds none distinct from
    // one that holds 0.
    if (prefs.HasKey(CONSTANT::GAME_MONEY_STRING)) {
        audit.balance = GLOBAL::ReadStoredBalance(prefs, 0);
    }
    // Wider than the 64-bit amounts, so the exact sum cannot wrap, unlike the per-reason totals,
    // which saturate.
    __int128 sum = 0;
    std::optional<std::int64_t> previous;
    for (const platform::PrefsStore::LedgerEntry& entry : prefs.LedgerEntries()) {
        if (audit.entries == 0) {
            audit.openingFirst = entry.reason == LedgerReasonName(LedgerReason::Opening) &&
                                 entry.amount == entry.balance;
        }
        ++audit.entries;
        sum += entry.amount;
        // A balance of 1000 followed by an amount of -50 must show 950. Only the first break is
        // kept.
        if (previous && !audit.brokenAt &&
            static_cast<__int128>(*previous) + entry.amount != entry.balance) {
            audit.brokenAt = entry.seq;
        }
        // Taken from the entry itself, not recomputed, so each link is judged on its own.
        previous = entry.balance;
        Total* total = nullptr;
        for (Total& t : audit.totals) {
            if (t.reason == entry.reason) {
                total = &t;
            }
        }
        if (total == nullptr) {
            // A reason outside the known names gets its own total after the fixed ones. The
            // pointer is looked up afresh for each entry, since growing the vector can move its
            // elements.
            total = &audit.totals.emplace_back(Total{entry.reason, 0, 0});
        }
        ++total->entries;
        total->amount = AddCredits(total->amount, entry.amount);
    }
    // The last entry's balance must match too. With an empty ledger and a stored 0 the sum agrees,
    // but previous is absent, so this stays false.
    audit.sumMatches = audit.balance && sum == *audit.balance && previous == audit.balance;
    return audit;
}

}  // namespace game
