/*
 * Keeps one stored amount for each kind of unpaid credit and moves it together with the balance.
 * Owing writes a key through a balance change of 0, paying adds the credits and deletes the key in
 * one change, and CreditBackOwed pays whatever keys remain. A double-up guess is the exception: it
 * moves no balance and runs its own transaction.
 */
#include "game/state/OwedCredits.h"

#include "game/state/Credits.h"
#include "game/state/GLOBAL.h"
#include "game/state/GameRecords.h"
#include "game/state/StoredKeys.h"
#include "platform/Services.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

void Settle(platform::PrefsStore& prefs, const std::string& key) {
    if (prefs.HasKey(key)) {
        prefs.DeleteKey(key);
    }
}

// Saved at once, or kept and saved with the next change that reaches the store.
void Owe(const std::string& key, std::int64_t amount, LedgerReason reason) {
    // The key and amount are captured by value because the write may run after this call has
    // returned.
    GLOBAL::ChangeCredit(
        0, reason, [key, amount](platform::PrefsStore& prefs) { prefs.SetLong(key, amount); });
}

void CreditBack(const std::string& key, LedgerReason reason, const char* what,
                OwedCredits::Owed kind, std::vector<OwedCredits::CreditedBack>& paid) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    if (!prefs.HasKey(key)) {
        return;
    }
    const std::int64_t owed = prefs.GetLong(key, 0);
    // A stake lost to a wrong guess is stored as 0. It credits nothing, yet the change below still
    // runs so that its key is removed.
    const std::int64_t credits = owed > 0 ? owed : 0;
    // The credit and the key's removal are one change; apart, an end between them could pay the
    // amount twice or lose it.
    const bool kept = GLOBAL::ChangeCredit(
        credits, reason, [&key](platform::PrefsStore& store) { Settle(store, key); });
    platform::LogLine(std::string("Credited back ") + std::to_string(owed) + " credits of " + what +
                      " left unpaid when the game last ended; the balance is now " +
                      std::to_string(static_cast<std::int64_t>(GLOBAL::totalCredit)));
    // Only amounts above 0 whose change reported success are listed, so the player is not told of
    // credits that were not saved.
    if (kept && credits > 0) {
        paid.push_back({kind, credits});
    }
}

}  // namespace

void OwedCredits::OweSpinWin(std::int64_t win) {
    Owe(stored_keys::SPIN_WIN, win, LedgerReason::LineWin);
}

void OwedCredits::SettleSpinWin(platform::PrefsStore& prefs) {
    Settle(prefs, stored_keys::SPIN_WIN);
}

bool OwedCredits::TakeDoubleUpStake(std::int64_t stake) {
    // The stake is booked as a negative change: 200 leaves the balance as -200 while the key holds
    // 200.
    return GLOBAL::ChangeCredit(SubtractCredits(0, stake), LedgerReason::DoubleUpStake,
                                [stake](platform::PrefsStore& prefs) {
                                    prefs.SetLong(stored_keys::DOUBLE_UP_STAKE, stake);
                                    GameRecords::WriteDoubleUpStake(prefs, stake);
                                });
}

bool OwedCredits::SetDoubleUpStake(const GameStep& guess) {
    const std::int64_t stake = guess.amount;
    // Not kept for later like the other owed amounts: a guess whose outcome the store does not
    // take is refused instead, so no outcome can be lost or replaced by the old stake.
    if (GLOBAL::creditUnsaved()) {
        // Refused before anything is written: an earlier balance change is still waiting to be
        // saved, and this guess would reach the store ahead of it.
        return false;
    }
    platform::PrefsStore& prefs = platform::Services::prefs();
    platform::PrefsStore::Transaction transaction(prefs);
    // Records still waiting are written first, so the guess follows them in the same transaction.
    bool ok = GameRecords::WritePending(prefs);
    prefs.SetLong(stored_keys::DOUBLE_UP_STAKE, stake);
    // The write stands left of the && so that it is tried even when the pending records failed;
    // either failure keeps ok false.
    ok = GameRecords::WriteDoubleUpGuess(prefs, guess) && ok;
    // A failed write skips Commit altogether.
    if (!ok || !transaction.Commit()) {
        platform::LogLine(GLOBAL::SAVE_FAILED_MESSAGE + " (a double-up stake of " +
                          std::to_string(stake) + " credits; the guess is not taken)");
        return false;
    }
    // Only after the commit may the pending records be marked as written; marked earlier, a failed
    // commit would lose them.
    GameRecords::PendingWritten();
    return true;
}

// Also needed with an amount of 0, since this is what removes a lost stake's key.
void OwedCredits::PayDoubleUpStake(std::int64_t amount) {
    GLOBAL::ChangeCredit(amount, LedgerReason::DoubleUpPaid, [](platform::PrefsStore& prefs) {
        Settle(prefs, stored_keys::DOUBLE_UP_STAKE);
    });
}

void OwedCredits::OweBonusWin(std::int64_t win) {
    Owe(stored_keys::BONUS_WIN, win, LedgerReason::BonusGamePaid);
}

void OwedCredits::PayBonusWin(std::int64_t win) {
    GLOBAL::ChangeCredit(win, LedgerReason::BonusGamePaid, [](platform::PrefsStore& prefs) {
        Settle(prefs, stored_keys::BONUS_WIN);
    });
}

// Each key is handled on its own, so several kinds can come back at one start. A second call finds
// the paid keys gone and returns nothing for them. Late line wins and returned stakes carry their
// own ledger reasons, while a bonus win keeps its usual one.
std::vector<OwedCredits::CreditedBack> OwedCredits::CreditBackOwed() {
    std::vector<CreditedBack> paid;
    CreditBack(stored_keys::SPIN_WIN, LedgerReason::LateLineWin, "a spin's line wins",
               Owed::SpinLineWins, paid);
    CreditBack(stored_keys::DOUBLE_UP_STAKE, LedgerReason::StakeReturned, "a double-up stake",
               Owed::DoubleUpStake, paid);
    CreditBack(stored_keys::BONUS_WIN, LedgerReason::BonusGamePaid, "a bonus game's winnings",
               Owed::BonusWin, paid);
    return paid;
}

}  // namespace game
