#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "game/state/Ledger.h"

namespace platform {
class PrefsStore;
}

namespace game {

// The balance in credits, read like a plain value. It changes only through
// GLOBAL::ChangeCredit, which stores it with its ledger entry, so the stored balance always
// follows the one in memory.
class CreditProperty {
  public:
    CreditProperty() = default;
    // Copied only to give a new run its start value.
    CreditProperty(const CreditProperty&) = default;
    operator std::int64_t() const { return value_; }
    CreditProperty& operator=(const CreditProperty&) = delete;

  private:
    friend class GLOBAL;
    std::int64_t value_ = 0;
};

// The game-wide state: class-wide values that every screen reads and writes directly. They live
// for the run (the thread's RunScope) and survive scene changes; their start values are in
// GLOBAL.cpp. The balance and the level are tied to the store.
class GLOBAL {
  public:
    static thread_local CreditProperty totalCredit;
    static thread_local float CurrentWin;
    static thread_local int selectedLine;
    static thread_local int selectedbetIndex;
    static thread_local int selectedbet;
    static thread_local int selectedTheme;
    static thread_local int freeSpin;
    static thread_local int autoSpin;
    static thread_local bool isFreeSpinRunning;
    static thread_local std::int64_t chipsInFreeSpin;  // saturating, like the balance

    // Levels run from 1 to MAX_LEVEL; a stored level outside is read as the nearest of the two.
    // A full bar at MAX_LEVEL still pays its reward, and the level stays.
    static constexpr int MAX_LEVEL = 9999;
    static int getLevelNumber();
    static void setLevelNumber(int value);
    static int getChipsSlotEventNumber();
    static void setChipsSlotEventNumber(int value);

    static constexpr std::int64_t STARTING_BALANCE = 100000;

    // Writes that belong to a balance change and must reach the store in its commit.
    using RelatedWrites = std::function<void(platform::PrefsStore&)>;
    // The one way the balance changes: adds `amount` (saturating at the ends of the 64-bit
    // range) to the stored balance and writes, in one store transaction, both balance keys, the
    // ledger entry with its reason and whatever `related` writes. The amount of the entry is
    // the change actually made. false when the store could not save it: a debit (amount < 0)
    // is then not applied at all; a credit, or a change of 0 with related writes (an amount
    // owed or settled), is kept in memory and saved, with its entry and its related writes, by
    // the next change that does reach the store.
    static bool ChangeCredit(std::int64_t amount, LedgerReason reason,
                             const RelatedWrites& related = {});
    // Changes that the store has not taken yet (see ChangeCredit).
    static bool creditUnsaved();
    // A first start writes the starting balance; a store without ledger entries gets its
    // opening entry. Both in one transaction.
    static void OpenBalance();
    // The balance in memory from the store, as the machine screen does when it starts.
    static void LoadBalance();
    // The text shown and logged when a change of the balance could not be saved.
    static inline const std::string SAVE_FAILED_MESSAGE =
        "The game cannot save right now (is the disk full?). No bets are taken until saving "
        "works again.";

    // The free-spin run and its chips won but not yet paid, kept in the store as they change so
    // that a kill loses none of them; a new start of the machine screen takes them up as a run
    // cut short by leaving the machine (paid at the end of the next spin). The chips are kept
    // as one exact 64-bit entry: the key is the game's own, read by nothing that expects 32 bits.
    // The writes of StoreFreeSpinRun belong to a balance change (the related writes of
    // ChangeCredit), which saves them or keeps them until the store takes them.
    static void StoreFreeSpinRun(bool running, std::int64_t chips);
    static void LoadFreeSpinRun();

    // The stored balance exactly as it was last written. The 32-bit key holds the balance clamped
    // to the 32-bit range; a balance outside that range is also kept exactly under a second key,
    // which wins while it still agrees with the 32-bit key. A key holding no number reads as
    // absent (`defaultValue`).
    static std::int64_t ReadStoredBalance(std::int64_t defaultValue);
    static std::int64_t ReadStoredBalance(const platform::PrefsStore& prefs,
                                          std::int64_t defaultValue);
    // Writes both balance keys for `value` together; part of a change's transaction, or a
    // re-write of the unchanged balance. false when the store did not take it.
    static bool WriteStoredBalance(std::int64_t value);
};

}  // namespace game
