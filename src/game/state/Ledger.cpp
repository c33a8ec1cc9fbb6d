/*
 * Turns a balance change into a ledger entry: the reason becomes its stored name, the clock's
 * instant becomes a text stamp, and both go to the store with the amount and the resulting
 * balance. EnsureOpened goes through the same Append, and has to run before the first change is
 * appended, because it adds the opening entry only while the ledger is empty. The reason names and
 * the game grouping are plain switches that keep no state.
 */
#include "game/state/Ledger.h"

#include <cstdio>
#include <string>

#include "platform/Services.h"
#include "platform/clock/Clock.h"
#include "platform/store/PrefsStore.h"

namespace game {

std::string LedgerStamp() {
    const platform::CalendarFields t = platform::Services::clock().Now().ToUtc();
    // With a four-digit year the text takes 24 characters and its terminator, as in
    // 2031-04-09T06:05:03.007Z. The zero padding keeps the width fixed, so stamps also sort by
    // time as plain text.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.millisecond());
    return text;
}

// These strings are stored data, not just labels: LedgerAudit compares them with the entries'
// text. Rewording one would put entries already stored under the old name into a separate total,
// and rewording "opening" would make the audit reject ledgers opened before.
std::string_view LedgerReasonName(LedgerReason reason) {
    switch (reason) {
        case LedgerReason::Opening:
            return "opening";
        case LedgerReason::Bet:
            return "bet";
        case LedgerReason::LineWin:
            return "line win";
        case LedgerReason::FreeSpinChips:
            return "free-spin chips";
        case LedgerReason::LevelReward:
            return "level reward";
        case LedgerReason::TimedBonus:
            return "timed bonus";
        case LedgerReason::RewardedVideo:
            return "rewarded video";
        case LedgerReason::DoubleUpStake:
            return "double-up stake";
        case LedgerReason::DoubleUpPaid:
            return "double-up paid";
        case LedgerReason::BonusGamePaid:
            return "bonus game paid";
        case LedgerReason::StakeReturned:
            return "stake returned";
        case LedgerReason::LateLineWin:
            return "late line win";
    }
    // Reached only by a value outside the enumerators; each listed reason has returned above.
    return "unknown";
}

bool BelongsToGame(LedgerReason reason) {
    switch (reason) {
        case LedgerReason::Bet:
        case LedgerReason::LineWin:
        case LedgerReason::FreeSpinChips:
        case LedgerReason::DoubleUpStake:
        case LedgerReason::DoubleUpPaid:
        case LedgerReason::BonusGamePaid:
        case LedgerReason::StakeReturned:
        case LedgerReason::LateLineWin:
            return true;
        case LedgerReason::Opening:
        case LedgerReason::LevelReward:
        case LedgerReason::TimedBonus:
        case LedgerReason::RewardedVideo:
            return false;
    }
    // A value outside the enumerators counts as belonging to no game.
    return false;
}

bool Ledger::Append(platform::PrefsStore& prefs, std::int64_t amount, LedgerReason reason,
                    std::int64_t balanceAfter, std::optional<std::int64_t> game) {
    return prefs.AppendLedgerEntry(LedgerStamp(), amount, std::string(LedgerReasonName(reason)),
                                   balanceAfter, game);
}

bool Ledger::EnsureOpened(platform::PrefsStore& prefs, std::int64_t storedBalance) {
    // Any existing entry ends the call with success, so it can be repeated before every change
    // without adding a second opening.
    if (!prefs.LedgerEntries(1).empty()) {
        return true;
    }
    // Amount and balance are the same number, which LedgerAudit requires of a first entry: a
    // stored 5000 opens as amount 5000, balance 5000, and a bet of 100 then follows as -100 with
    // balance 4900.
    return Append(prefs, storedBalance, LedgerReason::Opening, storedBalance);
}

}  // namespace game
