/*
 * Prints a saved game's balance changes and checks them against the stored balance. The audit runs
 * first and gives the totals and the verdict; the store is then asked separately for the newest
 * entries, which are only a sample for the reader. The exit status comes from the audit alone.
 */
#include "app/LedgerReport.h"

#include <cstdio>
#include <string>

#include "game/state/LedgerAudit.h"
#include "platform/store/PrefsStore.h"

namespace app {
namespace {

constexpr int kLastEntries = 20;

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

}  // namespace

int PrintLedger(const platform::PrefsStore& store) {
    const game::LedgerAudit audit = game::LedgerAudit::Of(store);
    std::printf("Ledger of %s\n", store.file().string().c_str());
    if (audit.entries == 0) {
        // The text built for the balance is a temporary that lives until the whole printf call is
        // over, so its c_str() stays valid while it is printed.
        std::printf("No balance changes yet; %s\n",
                    audit.balance ? ("the balance is " + Number(*audit.balance) +
                                     ", written before the ledger began")
                                        .c_str()
                                  : "the game has not been started on this store");
        return audit.ok() ? 0 : 1;
    }
    const auto last = store.LedgerEntries(kLastEntries);
    std::printf("\nLast %zu of %lld entries:\n", last.size(),
                static_cast<long long>(audit.entries));
    std::printf("%8s  %-24s  %-16s %14s %16s\n", "seq", "at (UTC)", "reason", "amount", "balance");
    for (const auto& entry : last) {
        std::printf("%8lld  %-24s  %-16s %14lld %16lld\n", static_cast<long long>(entry.seq),
                    entry.at.c_str(), entry.reason.c_str(), static_cast<long long>(entry.amount),
                    static_cast<long long>(entry.balance));
    }
    std::printf("\nTotals per reason:\n");
    std::printf("%-16s %10s %18s\n", "reason", "entries", "amount");
    for (const auto& total : audit.totals) {
        // Reasons with no entries are left out of the table.
        if (total.entries > 0) {
            std::printf("%-16s %10lld %18lld\n", total.reason.c_str(),
                        static_cast<long long>(total.entries),
                        static_cast<long long>(total.amount));
        }
    }
    // A ledger can have entries while the balance itself is absent; the word "missing" then takes
    // the number's place in the messages below.
    const std::string balance = audit.balance ? Number(*audit.balance) : "missing";
    if (audit.ok()) {
        std::printf("\nBalance %s = the sum of all %lld amounts: the ledger agrees.\n",
                    balance.c_str(), static_cast<long long>(audit.entries));
        return 0;
    }
    std::printf("\nThe ledger does NOT agree with the balance %s:", balance.c_str());
    // The three checks are independent, so one report can name several failures, each ending in a
    // semicolon.
    if (!audit.sumMatches) {
        std::printf(" the amounts do not add up to it;");
    }
    if (audit.brokenAt) {
        std::printf(" entry %lld does not follow on from the one before;",
                    static_cast<long long>(*audit.brokenAt));
    }
    if (!audit.openingFirst) {
        std::printf(" the first entry is not the opening balance;");
    }
    std::printf("\n");
    return 1;
}

}  // namespace app
