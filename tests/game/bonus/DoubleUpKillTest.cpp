// A program killed while the double-up stake is out, or with a bonus fixed but not yet paid: the
// next start of the machine screen pays it, exactly once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/machine/SlotMachine.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/OwedCredits.h"
#include "game/state/StoredKeys.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"
#include "support/KilledChild.h"
#include "support/TempDir.h"

namespace {

using game::GLOBAL;
using testing_support::Harness;

void StartMachineScreen(Harness& h) {
    h.random().EnableFallback(11);
    GLOBAL::selectedTheme = 1;
    h.LoadScene(game::GAME_SCENE);
    h.Step();
}

int CreditedBackLines(Harness& h) {
    int count = 0;
    for (const std::string& line : h.log().lines()) {
        count += line.starts_with("Credited back ");
    }
    return count;
}

TEST(DoubleUpKillTest, AStakeOutWhenTheProgramIsKilledIsCreditedBackOnceOnTheNextStart) {
    testing_support::TempDir data;
    const testing_support::ChildEnd end = testing_support::RunKilledChild(data.path(), [&] {
        Harness h(Harness::Options{.dataDir = data.path()});
        h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 50000);
        StartMachineScreen(h);
        // As after a spin that won 700: credited, then gambled.
        GLOBAL::CurrentWin = 700.0f;
        GLOBAL::ChangeCredit(700, game::LedgerReason::LineWin);
        game::SlotMachine::instance->DoubleUpBtn->SetActive(true);
        bool ok = h.Touch("DoubleUpBtn");
        h.StepSeconds(1.0);
        h.random().Push(1);
        ok = ok && h.Touch("OnRedButtonClicked");  // right: 1400 at stake
        h.StepSeconds(0.2);                        // killed in the middle of the turn
        if (ok) {
            testing_support::KillThisProcess();
        }
    });
    ASSERT_TRUE(end.killed) << "the child did not reach the double-up game: it " << end.how;
    {
        Harness h(Harness::Options{.dataDir = data.path()});
        EXPECT_EQ(GLOBAL::ReadStoredBalance(-1), 50000) << "the stake was out when it died";
        EXPECT_EQ(h.prefs().GetLong(game::stored_keys::DOUBLE_UP_STAKE, -1), 1400);
        StartMachineScreen(h);
        EXPECT_EQ(GLOBAL::totalCredit, 50000 + 1400);
        EXPECT_EQ(GLOBAL::ReadStoredBalance(-1), 51400);
        EXPECT_EQ(h.Label("txttotalCredits"), "51400");
        EXPECT_EQ(CreditedBackLines(h), 1);
    }
    Harness h(Harness::Options{.dataDir = data.path()});
    StartMachineScreen(h);
    EXPECT_EQ(GLOBAL::totalCredit, 51400);
    EXPECT_EQ(CreditedBackLines(h), 0);
}

// A kill agrees with the back key: the face is owed once the turn has finished, not before.
TEST(DoubleUpKillTest, APickTheCardBonusIsOwedFromTheEndOfTheTurn) {
    struct Case {
        const char* when;
        double seconds;  // after the pick
        std::int64_t paid;
    };
    for (const Case& c :
         {Case{"while the card turns", 0.2, 0}, Case{"while the bonus is shown", 1.5, 1500}}) {
        SCOPED_TRACE(c.when);
        testing_support::TempDir data;
        const testing_support::ChildEnd end = testing_support::RunKilledChild(data.path(), [&] {
            Harness h(Harness::Options{.dataDir = data.path()});
            h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 50000);
            StartMachineScreen(h);
            GLOBAL::selectedbet = 100;
            game::SlotMachine::instance->displayGamePlay();  // as three bonus symbols do
            h.random().Push(0);                              // 15 times the bet
            const bool ok = h.Touch("Card1");
            h.StepSeconds(c.seconds);
            if (ok) {
                testing_support::KillThisProcess();
            }
        });
        ASSERT_TRUE(end.killed) << "the child did not reach the pick: it " << end.how;
        Harness h(Harness::Options{.dataDir = data.path()});
        StartMachineScreen(h);
        EXPECT_EQ(GLOBAL::totalCredit, 50000 + c.paid);
        EXPECT_EQ(CreditedBackLines(h), c.paid > 0 ? 1 : 0);
        EXPECT_FALSE(h.prefs().HasKey(game::stored_keys::BONUS_WIN));
    }
}

}  // namespace
