/*
 * Follows one spin from the press to the reading of the grid: the debit, the locked controls, the
 * reels stopping in turn and the symbols taken from the strips. It also covers what may start a
 * spin or leave the machine, namely the credit check, a free-spin run that was cut short, and the
 * back key. The tests use the fixture's harness and rigged grids, and frames count from the start
 * of the spin. IsGameSceneactive is the shared switch: while it is false, the back key does not
 * leave the machine.
 */
#include <gtest/gtest.h>

#include "game/machine/MachineFixture.h"
#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "platform/log/CapturedLog.h"

namespace {

using namespace machine_testing;

class SlotMachineSpinTest : public MachineFixture {};

// Checks each event on both sides of its frame, so a reel or an evaluation that comes one frame
// early or late fails.
TEST_F(SlotMachineSpinTest, ReelsStopOnTheTimelineAndTheGridIsReadAtFivePointZeroEight) {
    Bet(1, 100);
    const RiggedGrid win = OnPayline(0, {8, 8, 8, 8, 8});
    PressSpin(win);
    // Debited and stored at once; the controls go untouchable and faded.
    EXPECT_EQ(Stored(), 100000 - 100);
    EXPECT_EQ(h->Label("txttotalCredits"), "99900");
    EXPECT_FALSE(SpinTouchable());
    EXPECT_FLOAT_EQ(machine().SpinBtn->sprite()->color.a, 0.6f);
    EXPECT_FALSE(machine().IsGameSceneactive);

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("reel " + std::to_string(i + 1));
        game::Reel* reel = machine().ReelAt(i);
        RunToFrame(static_cast<unsigned long long>(kReelStopFrames[i] - 1));
        EXPECT_FALSE(reel->isStop);
        EXPECT_GT(reel->reelSpeed, 0.6f) << "slowing before it was told to stop";
        RunToFrame(static_cast<unsigned long long>(kReelStopFrames[i]));
        EXPECT_TRUE(reel->isStop);
        // The next reel must still be turning, which fixes the order from left to right.
        if (i + 1 < 5) {
            EXPECT_FALSE(machine().ReelAt(i + 1)->isStop);
        }
    }
    RunToFrame(kGridFrame - 1);
    EXPECT_FALSE(h->IsActive("Lines0")) << "evaluated before 5.08 s";
    EXPECT_EQ(Stored(), 99900);
    RunToFrame(kGridFrame);
    // Row 0 of the grid is the bottom row, where payline 0 lies. Five OBJECT9 pay 200 bets of 100
    // on top of the debited 99900.
    EXPECT_EQ(machine().symbolGrid()[0], (std::array<int, 5>{8, 8, 8, 8, 8}));
    EXPECT_TRUE(h->IsActive("Lines0"));
    EXPECT_EQ(Stored(), 99900 + 200 * 100);
}

TEST_F(SlotMachineSpinTest, TheGridIsTheListOrderOfEachStoppedReel) {
    Bet(20, 100);
    SpinAndEvaluate(Losing());
    for (int reel = 0; reel < 5; ++reel) {
        const game::Reel* strip = machine().ReelAt(reel);
        // The loop below indexes four rows, so a strip of another length has to end the test here.
        ASSERT_EQ(strip->objectList.size(), 4u);
        const float base = strip->gameObject().position().y;
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE("reel " + std::to_string(reel + 1) + " row " + std::to_string(row));
            platform::SceneObject* symbol = strip->objectList[static_cast<std::size_t>(row)];
            EXPECT_EQ(machine().symbolGrid()[static_cast<std::size_t>(row)]
                                            [static_cast<std::size_t>(reel)],
                      symbol->GetComponent<game::ReelObject>()->objectType);
            // List index 0 is the lowest symbol, at 5.4 below the reel's position, and rows are
            // 2.7 apart. Index 2 is level with the reel and index 3 lies 2.7 above it, in the
            // entry slot. Reordering the list without moving the symbols would make the machine
            // pay for something other than what is displayed.
            EXPECT_NEAR(symbol->position().y, base - 5.4f + 2.7f * static_cast<float>(row), 1e-4);
        }
    }
    EXPECT_EQ(machine().symbolGrid()[1], (std::array<int, 5>{0, 1, 2, 3, 4}));
}

// One balance against one total bet, lines times bet. The first two rows sit on either side of the
// limit: 20 x 100 = 2000 is covered by 2000 and not by 1999.
struct CreditCase {
    const char* name;
    std::int64_t balance;
    int lines;
    int bet;
    bool spins;
};

TEST_F(SlotMachineSpinTest, ASpinNeedsTheWholeTotalBetAndAShortBalanceIsRefused) {
    const CreditCase cases[] = {
        {"exactly the total bet", 2000, 20, 100, true},
        {"one credit short", 1999, 20, 100, false},
        {"nothing", 0, 1, 100, false},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(1, c.balance);
        Bet(c.lines, c.bet);
        h->log().Clear();
        PressSpin(Losing());
        if (c.spins) {
            EXPECT_EQ(Stored(), c.balance - c.lines * c.bet);
            EXPECT_TRUE(SpinStarting());
            RunToFrame(kGridFrame);
            EXPECT_TRUE(SpinTouchable());
            EXPECT_EQ(h->Label("txttotalCredits"), "0");
            continue;
        }
        EXPECT_TRUE(h->log().contains("Not Enough Money"));
        EXPECT_EQ(Stored(), c.balance);
        EXPECT_FALSE(SpinStarting());
        EXPECT_TRUE(SpinTouchable());
        // The symbols were not set turning either, so a refusal comes before the reels are
        // touched.
        EXPECT_FALSE(
            machine().ReelAt(0)->objectList.front()->GetComponent<game::ReelObject>()->isSpin);
        EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(c.balance));
    }
}

// A run of free spins cut short by leaving the machine keeps its flag and chips; the next spin
// is debited, so it must pass the credit check like any paid spin.
TEST_F(SlotMachineSpinTest, AfterAFreeSpinRunWasCutShortTheNextSpinIsCheckedAndDebited) {
    Open(1, 500);
    Bet(10, 100);
    GLOBAL::isFreeSpinRunning = true;
    GLOBAL::chipsInFreeSpin = 4000;
    GLOBAL::freeSpin = 0;
    h->log().Clear();
    PressSpin(Losing());
    EXPECT_TRUE(h->log().contains("Not Enough Money"));
    EXPECT_FALSE(SpinStarting());
    EXPECT_EQ(Stored(), 500);
    EXPECT_TRUE(GLOBAL::isFreeSpinRunning) << "a refused spin changes nothing";

    Open(1, 5000);
    Bet(10, 100);
    GLOBAL::isFreeSpinRunning = true;
    GLOBAL::chipsInFreeSpin = 4000;
    const RiggedGrid win = OnPayline(0, {8, 8, 8, 8, 8});
    SpinAndEvaluate(win);
    // Debited; the line win still goes to the run's chips, and the run is paid at its end.
    EXPECT_EQ(GLOBAL::CurrentWin, 0.0f);
    EXPECT_FALSE(GLOBAL::isFreeSpinRunning);
    EXPECT_EQ(GLOBAL::chipsInFreeSpin, 0);
    // 5000 less the 1000 bet, plus 4000 chips kept from the old run and 20000 from this win, gives
    // 28000. The popup names only the chips, 24000.
    EXPECT_EQ(Stored(), 5000 - 1000 + 4000 + 200 * 100);
    EXPECT_TRUE(PopupShown(6));
    EXPECT_EQ(h->Label("freeSpinMoneyWon"), "Congratulation You Won \n24000 Chips In Free Spin");
    EXPECT_FALSE(SpinTouchable()) << "waits for the result popup's button";
    ASSERT_TRUE(h->Touch("continueGameAfterFreeSpin"));
    EXPECT_FALSE(PopupShown(6));
    EXPECT_TRUE(SpinTouchable());
}

TEST_F(SlotMachineSpinTest, TheBackKeyDoesNothingDuringASpinAndLeavesOnceItIsOver) {
    Bet(10, 100);
    PressSpin(Losing());
    // Four moments before the grid is read at 5.08 s, about frame 305. The check inside is an
    // assert because the steps after it need the machine's scene to be open.
    for (int at : {10, 100, 250, 300}) {
        RunToFrame(static_cast<unsigned long long>(at));
        h->PressBack();
        ASSERT_EQ(engine().activeSceneIndex(), 1) << "left the machine " << at << " frames in";
    }
    RunToFrame(kGridFrame);
    EXPECT_TRUE(machine().IsGameSceneactive);
    h->PressBack();
    EXPECT_EQ(engine().activeSceneIndex(), 0);
    // Leaving clears the static instance, so code that reaches the machine through it must expect
    // null outside this scene.
    EXPECT_EQ(SlotMachine::instance, nullptr);
    EXPECT_EQ(h->prefs().GetInt("CurrentPanel"), 1);
}

// Opening the panel turns IsGameSceneactive off, so one press of the back key closes the panel
// without also leaving the machine. Closing it turns the flag on again.
TEST_F(SlotMachineSpinTest, OverlaysTakeTheBackKeyFromTheMachine) {
    ASSERT_TRUE(h->Touch("InfoBtn"));
    EXPECT_TRUE(h->IsActive("InstructionPanel"));
    EXPECT_FALSE(machine().IsGameSceneactive);
    h->PressBack();  // closes the instruction panel on its first page
    EXPECT_EQ(engine().activeSceneIndex(), 1);
    EXPECT_FALSE(h->IsActive("InstructionPanel"));
    EXPECT_TRUE(machine().IsGameSceneactive);
}

}  // namespace
