/*
 * Checks how a change of the credit balance reaches the store: the balance, its ledger entry and
 * any related keys land together or not at all. The tests drive GLOBAL::OpenBalance and
 * GLOBAL::ChangeCredit, then compare the running total in memory, GLOBAL::totalCredit, with the
 * stored balance keys and the ledger rows. Disk-full scopes make saves fail, to show that a debit
 * is refused while a credit waits in memory for the next successful save. The closing test alters
 * the store directly, so that the ledger audit has something to catch.
 */
#include "game/state/Ledger.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>

#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/LedgerAudit.h"
#include "game/state/StoredKeys.h"
#include "platform/clock/SettableClock.h"
#include "platform/store/PrefsStore.h"
#include "support/Balance.h"
#include "support/FailingVfs.h"
#include "support/Harness.h"

namespace {

using game::GLOBAL;
using game::LedgerReason;
using testing_support::DiskFull;
using testing_support::Harness;

// Comparing this sum with the stored balance works because the opening entry carries the starting
// credits as its amount: 100000 - 2000 + 20000 gives 118000.
std::int64_t LedgerSum(platform::PrefsStore& prefs) {
    std::int64_t sum = 0;
    for (const auto& entry : prefs.LedgerEntries()) {
        sum += entry.amount;
    }
    return sum;
}

TEST(LedgerTest, AFreshStoreOpensAt100000AndAnOlderStoreAtTheBalanceFound) {
    {
        // The inner scope ends this harness before the second one is made, so the older store
        // below starts without these entries.
        Harness h;
        GLOBAL::OpenBalance();
        GLOBAL::OpenBalance();  // a second start adds nothing
        const auto entries = h.prefs().LedgerEntries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].reason, "opening");
        EXPECT_EQ(entries[0].amount, 100000);
        EXPECT_EQ(entries[0].balance, 100000);
        EXPECT_EQ(h.prefs().GetInt(game::CONSTANT::GAME_MONEY_STRING), 100000);
    }
    Harness h;
    // SetInt goes around the ledger, leaving a balance with no entries; OpenBalance must adopt it
    // as the opening amount instead of granting 100000.
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 54321);  // written before the ledger
    GLOBAL::OpenBalance();
    const auto entries = h.prefs().LedgerEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].amount, 54321);
    EXPECT_EQ(h.prefs().GetInt(game::CONSTANT::GAME_MONEY_STRING), 54321);
}

TEST(LedgerTest, AChangeWritesBalanceEntryAndRelatedKeysInOneCommit) {
    Harness h;
    // The last field counts ten-millionths of a second, so 8'000'000 becomes the .800 in the
    // entry's time below.
    h.clock().Set(*platform::DateTime::FromUtc({2026, 3, 4, 5, 6, 7, 8'000'000}));
    GLOBAL::OpenBalance();
    ASSERT_TRUE(GLOBAL::ChangeCredit(-2000, LedgerReason::Bet));
    ASSERT_TRUE(GLOBAL::ChangeCredit(
        20000, LedgerReason::LevelReward,
        [](platform::PrefsStore& prefs) { prefs.SetInt(game::CONSTANT::GAME_LEVEL_STRING, 2); }));
    EXPECT_EQ(static_cast<std::int64_t>(GLOBAL::totalCredit), 118000);
    EXPECT_EQ(GLOBAL::getLevelNumber(), 2);
    const auto entries = h.prefs().LedgerEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1].reason, "bet");
    EXPECT_EQ(entries[1].amount, -2000);
    EXPECT_EQ(entries[1].balance, 98000);
    EXPECT_EQ(entries[1].at, "2026-03-04T05:06:07.800Z");
    EXPECT_EQ(entries[2].reason, "level reward");
    EXPECT_EQ(LedgerSum(h.prefs()), GLOBAL::ReadStoredBalance(0));

    // Across the 32-bit range both keys change together, and the top of the 64-bit range holds.
    ASSERT_TRUE(GLOBAL::ChangeCredit(std::numeric_limits<std::int32_t>::max(),
                                     LedgerReason::BonusGamePaid));
    // The 32-bit key stops at its maximum, while ReadStoredBalance still gives the exact
    // 2147601647.
    EXPECT_EQ(h.prefs().GetInt(game::CONSTANT::GAME_MONEY_STRING),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 118000 + std::int64_t{2147483647});
    // The sum would pass the 64-bit maximum, so the balance stops there and the entry's amount is
    // smaller than the one asked for.
    ASSERT_TRUE(
        GLOBAL::ChangeCredit(std::numeric_limits<std::int64_t>::max(), LedgerReason::DoubleUpPaid));
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(h.prefs().LedgerEntries(1)[0].amount,
              std::numeric_limits<std::int64_t>::max() - (118000 + std::int64_t{2147483647}))
        << "the entry records the change actually made";
}

TEST(LedgerTest, AFailedSaveRefusesADebitAndKeepsACreditUntilTheNextSave) {
    Harness h;
    GLOBAL::OpenBalance();
    GLOBAL::LoadBalance();
    {
        // Saves fail for as long as this object lives, and work again once the block closes.
        const DiskFull full;
        EXPECT_FALSE(GLOBAL::ChangeCredit(-500, LedgerReason::Bet));
        EXPECT_EQ(static_cast<std::int64_t>(GLOBAL::totalCredit), 100000) << "debit not applied";
        // False means only that nothing was saved: the win and its callback stay pending, unlike
        // the refused bet above.
        EXPECT_FALSE(GLOBAL::ChangeCredit(
            3000, LedgerReason::LineWin,
            [](platform::PrefsStore& prefs) { prefs.SetInt("IsBonusGiven", 1); }));
        EXPECT_EQ(static_cast<std::int64_t>(GLOBAL::totalCredit), 103000) << "the win is kept";
        EXPECT_TRUE(GLOBAL::creditUnsaved());
    }
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 100000);
    EXPECT_FALSE(h.prefs().HasKey("IsBonusGiven"));
    ASSERT_TRUE(GLOBAL::ChangeCredit(-500, LedgerReason::Bet));
    EXPECT_FALSE(GLOBAL::creditUnsaved());
    // 100000 + 3000 - 500: the waiting win is included, and the bet refused earlier has left no
    // trace.
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 102500);
    EXPECT_EQ(static_cast<std::int64_t>(GLOBAL::totalCredit), 102500);
    EXPECT_EQ(h.prefs().GetInt("IsBonusGiven"), 1) << "the win's related writes came along";
    EXPECT_EQ(LedgerSum(h.prefs()), 102500);
    // Of the two newest entries the win stands first, ahead of the bet that carried it into the
    // store.
    EXPECT_EQ(h.prefs().LedgerEntries(2)[0].reason, "line win");
}

TEST(LedgerTest, ABalanceCrossingThe32BitRangeKeepsBothKeysOrNeither) {
    Harness h;
    // At 2147483547 the balance still fits the 32-bit key, so no exact key exists yet.
    testing_support::SetBalance(std::numeric_limits<std::int32_t>::max() - 100);
    {
        const DiskFull full;
        EXPECT_FALSE(GLOBAL::ChangeCredit(-1000, LedgerReason::Bet));
        GLOBAL::LoadBalance();
    }
    EXPECT_EQ(h.prefs().GetInt(game::CONSTANT::GAME_MONEY_STRING),
              std::numeric_limits<std::int32_t>::max() - 100);
    {
        const DiskFull full;
        // This win would take the balance to 2147484547, which needs the exact key as well. A save
        // that wrote only one of the two keys would show in the checks below.
        EXPECT_FALSE(GLOBAL::ChangeCredit(1000, LedgerReason::LineWin));
    }
    EXPECT_EQ(h.prefs().GetInt(game::CONSTANT::GAME_MONEY_STRING),
              std::numeric_limits<std::int32_t>::max() - 100);
    EXPECT_FALSE(h.prefs().HasKey(game::stored_keys::GAME_MONEY_EXACT));
    ASSERT_TRUE(GLOBAL::ChangeCredit(-1, LedgerReason::Bet));  // takes the unsaved win along
    // The result, 2147484546, is still past the 32-bit range, so the exact key has to be there.
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), std::int64_t{2147483647} - 100 + 1000 - 1);
    EXPECT_TRUE(h.prefs().HasKey(game::stored_keys::GAME_MONEY_EXACT));
}

// A set drops duplicates, so its size equals the number of reasons only if no two share a name. A
// new reason must also get a name other than "unknown".
TEST(LedgerTest, EveryReasonHasItsOwnName) {
    std::set<std::string> names;
    for (LedgerReason reason : game::ALL_LEDGER_REASONS) {
        names.insert(std::string(game::LedgerReasonName(reason)));
    }
    EXPECT_EQ(names.size(), game::ALL_LEDGER_REASONS.size());
    EXPECT_FALSE(names.contains("unknown"));
}

}  // namespace

namespace {

TEST(LedgerAuditTest, ABalanceChangedAroundTheLedgerIsFound) {
    Harness h;
    EXPECT_TRUE(game::LedgerAudit::Of(h.prefs()).ok()) << "an untouched store is in order";
    GLOBAL::OpenBalance();
    ASSERT_TRUE(GLOBAL::ChangeCredit(-100, LedgerReason::Bet));
    const game::LedgerAudit sound = game::LedgerAudit::Of(h.prefs());
    EXPECT_TRUE(sound.ok());
    EXPECT_EQ(sound.Count("bet"), 1);
    EXPECT_EQ(sound.entries, 2);

    // The ledger still sums to 99900, so the stored 500000 has no entries behind it.
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 500000);  // made out of nothing
    const game::LedgerAudit made = game::LedgerAudit::Of(h.prefs());
    EXPECT_FALSE(made.ok());
    EXPECT_FALSE(made.sumMatches);

    // Putting back 100000 - 100 makes the sum match again, so the next failure can come only from
    // the added entry.
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 99900);
    // Its amount of 0 leaves the sum at 99900, but its recorded balance of 12345 does not continue
    // from the entry before.
    h.prefs().AppendLedgerEntry("t", 0, "bet", 12345);  // an entry that does not follow on
    EXPECT_FALSE(game::LedgerAudit::Of(h.prefs()).ok());
}

}  // namespace
