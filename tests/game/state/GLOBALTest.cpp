/*
 * Checks the player's state in GLOBAL and how it is kept in the store: defaults, balances written
 * at once, values wider than 32 bits, a killed process and the reset between runs. Most tests
 * change GLOBAL through one Harness and read the store back through another over the same
 * directory, so a value held in memory cannot pass for a stored one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/StoredKeys.h"
#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"
#include "support/Balance.h"
#include "support/FailingVfs.h"
#include "support/Harness.h"
#include "support/KilledChild.h"

namespace {

using game::CONSTANT;
using game::GLOBAL;
using testing_support::Harness;

TEST(GLOBALTest, EmptyStoreDefaults) {
    Harness h;
    EXPECT_EQ(GLOBAL::getLevelNumber(), 1);
    EXPECT_EQ(GLOBAL::getChipsSlotEventNumber(), 0);
    EXPECT_EQ(h.prefs().GetInt("RemoveAds"), 0);
    // The argument is the balance to return when none is stored.
    EXPECT_EQ(GLOBAL::ReadStoredBalance(100000), 100000);
}

TEST(GLOBALTest, EveryBalanceChangeIsWrittenThroughWithoutASave) {
    Harness h;
    testing_support::SetBalance(100000);
    EXPECT_EQ(h.prefs().GetInt(CONSTANT::GAME_MONEY_STRING), 100000);
    // 100000 - 1000 + 250 = 99250, expected both in memory and in the store although nothing asks
    // for a save.
    GLOBAL::ChangeCredit(-1000, game::LedgerReason::Bet);
    GLOBAL::ChangeCredit(250, game::LedgerReason::LineWin);
    EXPECT_EQ(static_cast<std::int64_t>(GLOBAL::totalCredit), 99250);
    EXPECT_EQ(h.prefs().GetInt(CONSTANT::GAME_MONEY_STRING), 99250);

    // A second connection sees the value at once: it is in the file, not in a cache.
    std::string error;
    auto other = platform::PrefsStore::Open(h.dataDir() / "prefs.sqlite3", h.log(), error);
    ASSERT_TRUE(other) << error;
    EXPECT_EQ(other->GetInt(CONSTANT::GAME_MONEY_STRING), 99250);
}

TEST(GLOBALTest, BalancesBeyondThirtyTwoBitsSurviveARestartExactly) {
    testing_support::TempDir data;
    // 2^40 and -2^35 lie far outside 32 bits, 2^31 is the first value above the limit, and 123456
    // is an ordinary one. All cases share one directory, so each balance must also replace the one
    // before.
    const std::int64_t cases[] = {std::int64_t{1} << 40, -(std::int64_t{1} << 35),
                                  std::numeric_limits<std::int32_t>::max() + std::int64_t{1},
                                  123456};
    for (std::int64_t value : cases) {
        SCOPED_TRACE(value);
        {
            // This scope closes the first run before the second opens the same directory.
            Harness h(Harness::Options{.dataDir = data.path()});
            testing_support::SetBalance(value);
        }
        Harness restarted(Harness::Options{.dataDir = data.path()});
        EXPECT_EQ(GLOBAL::ReadStoredBalance(100000), value);
        const int stored = restarted.prefs().GetInt(CONSTANT::GAME_MONEY_STRING);
        // The 32-bit key holds the nearest value it can: 2147483647 for 2^40, -2147483648 for
        // -2^35, and 123456 unchanged.
        EXPECT_EQ(stored, static_cast<int>(std::clamp<std::int64_t>(
                              value, std::numeric_limits<std::int32_t>::min(),
                              std::numeric_limits<std::int32_t>::max())));
    }
}

TEST(GLOBALTest, AThirtyTwoBitWriteByAnotherPathWinsOverAStaleExactValue) {
    Harness h;
    testing_support::SetBalance(std::int64_t{1} << 33);
    // The timed bonus writes the 32-bit key directly.
    h.prefs().SetInt(CONSTANT::GAME_MONEY_STRING, 5000);
    // The 32-bit key held the clamped 2147483647 for 2^33. Now that it says 5000, the exact value
    // no longer belongs to it and must not be returned.
    EXPECT_EQ(GLOBAL::ReadStoredBalance(100000), 5000);
    testing_support::SetBalance(7000);
    // 7000 fits into 32 bits, so the exact key is removed and cannot go stale later.
    EXPECT_FALSE(h.prefs().HasKey(game::stored_keys::GAME_MONEY_EXACT));
}

TEST(GLOBALTest, AKilledProcessLosesNothingThatWasWritten) {
    testing_support::TempDir data;
    const testing_support::ChildEnd end = testing_support::RunKilledChild(data.path(), [&] {
        Harness h(Harness::Options{.dataDir = data.path()});
        testing_support::SetBalance(424242);
        GLOBAL::setLevelNumber(17);
        // The process ends with the Harness still in scope, so its destructor cannot help to save
        // anything.
        testing_support::KillThisProcess();
    });
    ASSERT_TRUE(end.killed) << "the child " << end.how;
    Harness h(Harness::Options{.dataDir = data.path()});
    // With a fallback of 0, the expected 424242 can come from nowhere but the store.
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 424242);
    EXPECT_EQ(GLOBAL::getLevelNumber(), 17);
}

// Nothing of a finished run reaches the next one on the thread, the credits the store refused
// included: they were that run's to save.
TEST(GLOBALTest, ANewRunStartsAsAProgramDoes) {
    {
        Harness h;
        GLOBAL::freeSpin = 3;
        GLOBAL::isFreeSpinRunning = true;
        GLOBAL::selectedTheme = 2;
        testing_support::DiskFull full;
        // The store refuses the write, so the call returns false, yet the 500 is added in memory
        // and marked as unsaved.
        EXPECT_FALSE(GLOBAL::ChangeCredit(500, game::LedgerReason::LineWin));
        ASSERT_TRUE(GLOBAL::creditUnsaved());
        ASSERT_EQ(GLOBAL::totalCredit, 500);
    }
    Harness h;
    EXPECT_EQ(GLOBAL::freeSpin, 0);
    EXPECT_FALSE(GLOBAL::isFreeSpinRunning);
    EXPECT_EQ(GLOBAL::selectedTheme, 0);
    EXPECT_FALSE(GLOBAL::creditUnsaved());
    EXPECT_EQ(GLOBAL::totalCredit, 0);
}

}  // namespace
