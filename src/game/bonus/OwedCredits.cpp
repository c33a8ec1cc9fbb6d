/*
 * Keeps a stored record of credits that are out in a double-up game or won in a bonus game, so
 * that they can be returned if the run ends before they are paid. A record is one number under its
 * own key: setting it replaces the amount, and paying removes the key. CreditBackOwed takes a key
 * it finds as a leftover, so it has to run before a new game writes its own record.
 */
#include "game/bonus/OwedCredits.h"

#include "game/state/Credits.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

void Owe(const std::string& key, std::int64_t amount) {
    platform::Services::prefs().SetLong(key, amount);
}

void Settle(const std::string& key) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    if (prefs.HasKey(key)) {
        prefs.DeleteKey(key);
    }
}

void CreditBack(const std::string& key, LedgerReason reason, const char* what) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    if (!prefs.HasKey(key)) {
        return;
    }
    const std::int64_t owed = prefs.GetLong(key, 0);
    // A record of zero or less credits nothing, yet its key is still passed on for removal: 500
    // gives 500 back, -20 gives 0. The callback holds key by reference, so it must not be kept
    // beyond this call.
    GLOBAL::ChangeCredit(owed > 0 ? owed : 0, reason,
                         [&key](platform::PrefsStore&) { Settle(key); });
    platform::LogLine(std::string("Credited back ") + std::to_string(owed) + " credits of " + what +
                      " left unpaid when the game last ended; the balance is now " +
                      std::to_string(static_cast<std::int64_t>(GLOBAL::totalCredit)));
}

}  // namespace

bool OwedCredits::TakeDoubleUpStake(std::int64_t stake) {
    return GLOBAL::ChangeCredit(
        SubtractCredits(0, stake), LedgerReason::DoubleUpStake,
        [stake](platform::PrefsStore&) { Owe(DOUBLE_UP_STAKE_KEY, stake); });
}

void OwedCredits::SetDoubleUpStake(std::int64_t stake) {
    // Changes only the record, not the balance.
    Owe(DOUBLE_UP_STAKE_KEY, stake);
}

void OwedCredits::PayDoubleUpStake(std::int64_t amount) {
    GLOBAL::ChangeCredit(amount, LedgerReason::DoubleUpPaid,
                         [](platform::PrefsStore&) { Settle(DOUBLE_UP_STAKE_KEY); });
}

void OwedCredits::OweBonusWin(std::int64_t win) {
    Owe(BONUS_WIN_KEY, win);
}

void OwedCredits::PayBonusWin(std::int64_t win) {
    GLOBAL::ChangeCredit(win, LedgerReason::BonusGamePaid,
                         [](platform::PrefsStore&) { Settle(BONUS_WIN_KEY); });
}

void OwedCredits::CreditBackOwed() {
    CreditBack(DOUBLE_UP_STAKE_KEY, LedgerReason::StakeReturned, "a double-up stake");
    CreditBack(BONUS_WIN_KEY, LedgerReason::BonusGamePaid, "a bonus game's winnings");
}

}  // namespace game
