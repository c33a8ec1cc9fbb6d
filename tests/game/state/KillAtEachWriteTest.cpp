// A program killed at each single write of the store, during one spin that raises the level
// and during one start that grants the timed bonus: every kill leaves a sound store whose
// ledger sums to the balance, and the next start pays each level and each bonus exactly once.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "game/machine/MachineFixture.h"
#include "game/state/GameHistory.h"
#include "game/state/HistoryAudit.h"
#include "game/state/LedgerAudit.h"
#include "platform/clock/EncodedInstant.h"
#include "platform/clock/SettableClock.h"
#include "support/FailingVfs.h"
#include "support/KilledChild.h"
#include "support/StoreCheck.h"
#include "support/TempDir.h"

namespace {

using game::GLOBAL;
using testing_support::FailingVfs;
using testing_support::Harness;

constexpr int kStartLevel = 5;

Harness::Options On(const std::filesystem::path& data) {
    return Harness::Options{.dataDir = data};
}

// The store just before the spin: a full bar but for one small share.
void PrepareLevelUp(const std::filesystem::path& data) {
    Harness h(On(data));
    GLOBAL::OpenBalance();
    h.prefs().SetInt(game::CONSTANT::GAME_LEVEL_STRING, kStartLevel);
    h.prefs().SetFloat(game::CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.999f);
}

// One spin at 1 line x 100 that wins five bets and fills the bar; the level rises when the
// spin is over. Returns the store writes it made.
int SpinWithLevelUp(const std::filesystem::path& data) {
    Harness h(On(data));
    h.random().EnableFallback(7);
    GLOBAL::selectedTheme = 1;
    h.LoadScene(game::GAME_SCENE);
    testing_support::ReelRig& rig = testing_support::ReelRig::Attach(h.engine());
    h.Step();
    GLOBAL::selectedLine = 1;
    GLOBAL::selectedbet = 100;
    rig.Queue(machine_testing::OnPayline(0, {0, 0, 0, 1, 2}));
    game::SlotMachine::instance->SpinSlotMachine();
    h.StepSeconds(10.0);
    return FailingVfs::writes();
}

void PrepareTimedBonus(const std::filesystem::path& data) {
    Harness h(On(data));
    GLOBAL::OpenBalance();
    h.prefs().SetString("sysString", platform::EncodeLocalInstant(h.clock().Now().AddHours(-5)));
    h.prefs().SetInt("IsBonusGiven", 0);
}

int StartWithTimedBonus(const std::filesystem::path& data) {
    Harness h(On(data));
    h.LoadScene(game::MAIN_MENU_SCENE);
    h.Step(3);
    return FailingVfs::writes();
}

// Runs `play` in a child process that kills itself just before its write number `write` (past
// its last write: not at all, and it ends normally).
void KilledAtWrite(const std::filesystem::path& data, int write,
                   const std::function<int(const std::filesystem::path&)>& play) {
    const testing_support::ChildEnd end = testing_support::RunKilledChild(data, [&] {
        FailingVfs::Install();
        FailingVfs::Reset();
        FailingVfs::BeforeWrite([write](int n) {
            if (n == write) {
                testing_support::KillThisProcess();
            }
        });
        play(data);
    });
    ASSERT_TRUE(end.killed || end.returned) << "write " << write << ": the child " << end.how;
}

// Counts the writes of `play` on a store made by `prepare`.
int WritesOf(const std::function<void(const std::filesystem::path&)>& prepare,
             const std::function<int(const std::filesystem::path&)>& play) {
    testing_support::TempDir data;
    prepare(data.path());
    FailingVfs::Install();
    FailingVfs::Reset();
    return play(data.path());
}

// No recorded spin without its ledger entries, nor an entry without its spin.
void ExpectRecordsAgree(Harness& h) {
    const game::HistoryAudit audit = game::HistoryAudit::Of(h.prefs());
    EXPECT_TRUE(audit.ok()) << *audit.mismatch;
}

void ExpectSoundStore(const std::filesystem::path& data) {
    EXPECT_EQ(testing_support::IntegrityCheck(data / "prefs.sqlite3"), "ok");
}

TEST(KillAtEachWriteTest, ASpinThatRaisesTheLevelPaysTheLevelOnceWhereverItIsKilled) {
    const int writes = WritesOf(PrepareLevelUp, SpinWithLevelUp);
    ASSERT_GT(writes, 5);
    std::printf("one spin with a level-up: %d store writes, a kill before each\n", writes);
    int raisedBeforeTheKill = 0;
    for (int write = 1; write <= writes + 1; ++write) {
        SCOPED_TRACE("killed at write " + std::to_string(write) + " of " + std::to_string(writes));
        testing_support::TempDir data;
        PrepareLevelUp(data.path());
        KilledAtWrite(data.path(), write, SpinWithLevelUp);
        ExpectSoundStore(data.path());
        {
            Harness h(On(data.path()));
            const game::LedgerAudit audit = game::LedgerAudit::Of(h.prefs());
            EXPECT_TRUE(audit.ok());
            ExpectRecordsAgree(h);
            const int level = GLOBAL::getLevelNumber();
            EXPECT_EQ(audit.Count("level reward"), level - kStartLevel);
            if (level > kStartLevel) {
                ++raisedBeforeTheKill;
                EXPECT_EQ(h.prefs().GetFloat(game::CONSTANT::CURRENT_DIAMOND_SCALE_STRING), 0.0f)
                    << "the raised level came with the emptied bar";
            }
        }
        SpinWithLevelUp(data.path());  // the next start plays on
        Harness h(On(data.path()));
        const game::LedgerAudit audit = game::LedgerAudit::Of(h.prefs());
        EXPECT_TRUE(audit.ok());
        ExpectRecordsAgree(h);
        EXPECT_EQ(game::GameHistory::Newest(h.prefs(), 1).front().lineWin, 5 * 100)
            << "the next spin's grid is recorded";
        EXPECT_EQ(GLOBAL::getLevelNumber(), kStartLevel + 1);
        EXPECT_EQ(audit.Count("level reward"), 1);
    }
    EXPECT_GE(raisedBeforeTheKill, 1) << "the run that was not killed raised the level";
    EXPECT_LT(raisedBeforeTheKill, writes) << "kills before the level-up left it to come";
}

TEST(KillAtEachWriteTest, AStartThatGrantsTheTimedBonusGrantsItOnceWhereverItIsKilled) {
    const int writes = WritesOf(PrepareTimedBonus, StartWithTimedBonus);
    ASSERT_GT(writes, 1);
    std::printf("one start granting the timed bonus: %d store writes, a kill before each\n",
                writes);
    for (int write = 1; write <= writes + 1; ++write) {
        SCOPED_TRACE("killed at write " + std::to_string(write) + " of " + std::to_string(writes));
        testing_support::TempDir data;
        PrepareTimedBonus(data.path());
        KilledAtWrite(data.path(), write, StartWithTimedBonus);
        ExpectSoundStore(data.path());
        {
            Harness h(On(data.path()));
            const game::LedgerAudit audit = game::LedgerAudit::Of(h.prefs());
            EXPECT_TRUE(audit.ok());
            EXPECT_EQ(audit.Count("timed bonus"), h.prefs().GetInt("IsBonusGiven", 0))
                << "the bonus and its flag are one change";
        }
        StartWithTimedBonus(data.path());
        Harness h(On(data.path()));
        const game::LedgerAudit audit = game::LedgerAudit::Of(h.prefs());
        EXPECT_TRUE(audit.ok());
        EXPECT_EQ(audit.Count("timed bonus"), 1);
        EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 100000 + 10000);
    }
}

}  // namespace
