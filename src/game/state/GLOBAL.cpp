#include "game/state/GLOBAL.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/state/CONSTANT.h"
#include "game/state/Credits.h"
#include "game/state/GameRecords.h"
#include "game/state/StoredKeys.h"
#include "game/state/StoredRange.h"
#include "platform/Services.h"
#include "platform/run/RunValue.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp(value, kIntMin, kIntMax));
}

struct UnsavedCredit {
    std::int64_t amount;
    LedgerReason reason;
    GLOBAL::RelatedWrites related;
    std::optional<std::int64_t> game;  // the spin it belongs to, fixed when it was made
};
// Changes the store refused, oldest first: credits and settles of owed amounts, never a debit.
thread_local std::vector<UnsavedCredit> unsavedCredits =
    platform::RunValue(unsavedCredits, std::vector<UnsavedCredit>{});

}  // namespace

// Each run starts with these.
thread_local CreditProperty GLOBAL::totalCredit = platform::RunValue(totalCredit, CreditProperty{});
thread_local float GLOBAL::CurrentWin = platform::RunValue(CurrentWin, 0.0f);
thread_local int GLOBAL::selectedLine = platform::RunValue(selectedLine, 0);
thread_local int GLOBAL::selectedbetIndex = platform::RunValue(selectedbetIndex, 0);
thread_local int GLOBAL::selectedbet = platform::RunValue(selectedbet, 0);
thread_local int GLOBAL::selectedTheme = platform::RunValue(selectedTheme, 0);
thread_local int GLOBAL::freeSpin = platform::RunValue(freeSpin, 0);
thread_local int GLOBAL::autoSpin = platform::RunValue(autoSpin, 0);
thread_local bool GLOBAL::isFreeSpinRunning = platform::RunValue(isFreeSpinRunning, false);
thread_local std::int64_t GLOBAL::chipsInFreeSpin =
    platform::RunValue(chipsInFreeSpin, std::int64_t{0});

bool GLOBAL::ChangeCredit(std::int64_t amount, LedgerReason reason, const RelatedWrites& related) {
    if (amount == 0 && !related && unsavedCredits.empty()) {
        return true;
    }
    platform::PrefsStore& prefs = platform::Services::prefs();
    const UnsavedCredit thisChange{amount, reason, related, GameRecords::GameOf(reason)};
    bool saved = false;
    std::int64_t balance = 0;
    {
        platform::PrefsStore::Transaction transaction(prefs);
        balance = ReadStoredBalance(STARTING_BALANCE);
        bool ok = Ledger::EnsureOpened(prefs, balance);
        // The records of the games played that wait for a change go in with this one.
        ok = GameRecords::WritePending(prefs) && ok;
        auto apply = [&](const UnsavedCredit& change) {
            const std::int64_t after = AddCredits(balance, change.amount);
            if (after != balance) {
                ok =
                    Ledger::Append(prefs, after - balance, change.reason, after, change.game) && ok;
            }
            balance = after;
            if (change.related) {
                change.related(prefs);
            }
        };
        for (const UnsavedCredit& credit : unsavedCredits) {
            apply(credit);
        }
        apply(thisChange);
        ok = WriteStoredBalance(balance) && ok;
        saved = ok && transaction.Commit();
    }
    if (saved) {
        GameRecords::PendingWritten();
        unsavedCredits.clear();
        totalCredit.value_ = balance;
        return true;
    }
    platform::LogLine(SAVE_FAILED_MESSAGE + " (a change of " + std::to_string(amount) +
                      " credits for \"" + std::string(LedgerReasonName(reason)) + "\")");
    // A settle of 0 counts as much as a credit: a lost double-up stake left in the store would
    // be paid back at the next start.
    if (amount > 0 || (amount == 0 && related)) {
        unsavedCredits.push_back(thisChange);
        totalCredit.value_ = AddCredits(totalCredit.value_, amount);
    }
    return false;
}

bool GLOBAL::creditUnsaved() {
    return !unsavedCredits.empty();
}

void GLOBAL::OpenBalance() {
    platform::PrefsStore& prefs = platform::Services::prefs();
    platform::PrefsStore::Transaction transaction(prefs);
    bool ok = prefs.HasKey(CONSTANT::GAME_MONEY_STRING) || WriteStoredBalance(STARTING_BALANCE);
    ok = Ledger::EnsureOpened(prefs, ReadStoredBalance(STARTING_BALANCE)) && ok;
    if (!ok || !transaction.Commit()) {
        platform::LogLine(SAVE_FAILED_MESSAGE);
    }
}

void GLOBAL::LoadBalance() {
    totalCredit.value_ = ReadStoredBalance(STARTING_BALANCE);
    // Credits the store has not taken yet are still the player's.
    for (const UnsavedCredit& credit : unsavedCredits) {
        totalCredit.value_ = AddCredits(totalCredit.value_, credit.amount);
    }
}

bool GLOBAL::WriteStoredBalance(std::int64_t value) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    platform::PrefsStore::Transaction bothKeys(prefs);
    prefs.SetInt(CONSTANT::GAME_MONEY_STRING, Saturate(value));
    if (value < kIntMin || value > kIntMax) {
        prefs.SetLong(stored_keys::GAME_MONEY_EXACT, value);
    } else if (prefs.HasKey(stored_keys::GAME_MONEY_EXACT)) {
        prefs.DeleteKey(stored_keys::GAME_MONEY_EXACT);
    }
    return bothKeys.Commit();
}

std::int64_t GLOBAL::ReadStoredBalance(std::int64_t defaultValue) {
    return ReadStoredBalance(platform::Services::prefs(), defaultValue);
}

std::int64_t GLOBAL::ReadStoredBalance(const platform::PrefsStore& prefs,
                                       std::int64_t defaultValue) {
    if (!prefs.HasKey(CONSTANT::GAME_MONEY_STRING)) {
        return defaultValue;
    }
    // A value of another kind reads as the default, never as 0: the balance read here is
    // written back by the next change, so a 0 would wipe it.
    const int stored = prefs.GetInt(CONSTANT::GAME_MONEY_STRING, Saturate(defaultValue));
    if (prefs.HasKey(stored_keys::GAME_MONEY_EXACT)) {
        const std::int64_t exact = prefs.GetLong(stored_keys::GAME_MONEY_EXACT, stored);
        // Anything that wrote the 32-bit key alone has made the exact value stale.
        if (Saturate(exact) == stored) {
            return exact;
        }
    }
    return stored;
}

void GLOBAL::StoreFreeSpinRun(bool running, std::int64_t chips) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    if (running) {
        prefs.SetInt(stored_keys::FREE_SPIN_RUN, 1);
        prefs.SetLong(stored_keys::FREE_SPIN_CHIPS, chips);
    } else {
        prefs.DeleteKey(stored_keys::FREE_SPIN_RUN);
        prefs.DeleteKey(stored_keys::FREE_SPIN_CHIPS);
    }
}

void GLOBAL::LoadFreeSpinRun() {
    const platform::PrefsStore& prefs = platform::Services::prefs();
    if (prefs.GetInt(stored_keys::FREE_SPIN_RUN, 0) == 1) {
        isFreeSpinRunning = true;
        // Older stores hold the chips as a 32-bit entry, which reads the same way.
        chipsInFreeSpin = std::max(prefs.GetLong(stored_keys::FREE_SPIN_CHIPS, 0), chipsInFreeSpin);
    }
}

int GLOBAL::getLevelNumber() {
    const int stored = platform::Services::prefs().GetInt(CONSTANT::GAME_LEVEL_STRING, 1);
    return StoredRange::Clamp(CONSTANT::GAME_LEVEL_STRING, stored, 1, MAX_LEVEL);
}

void GLOBAL::setLevelNumber(int value) {
    value = std::clamp(value, 1, MAX_LEVEL);
    platform::LogLine("Here to set level number " + std::to_string(value));
    platform::Services::prefs().SetInt(CONSTANT::GAME_LEVEL_STRING, value);
}

int GLOBAL::getChipsSlotEventNumber() {
    return platform::Services::prefs().GetInt(stored_keys::CHIPS_SLOT_EVENT_NUMBER, 0);
}

void GLOBAL::setChipsSlotEventNumber(int value) {
    platform::Services::prefs().SetInt(stored_keys::CHIPS_SLOT_EVENT_NUMBER, value);
}

}  // namespace game
