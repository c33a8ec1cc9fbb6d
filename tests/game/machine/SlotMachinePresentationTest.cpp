/*
 * Spins the machine with rigged grids and checks, frame by frame, what the player sees once the
 * grid is read: the count-up, popups, free spins, automatic spins, the level bar and the score
 * report. A test sets the bet, queues a grid, starts the spin and then advances to a frame counted
 * from that spin's start. Waits are in frames at 60 a second, so 126 means 2.1 s. The run counters
 * live in GLOBAL, which the machine and the tests both read and write, so a test can set up a run
 * by assigning them directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "game/machine/MachineFixture.h"
#include "game/menus/PlayerMessages.h"
#include "game/progression/ProgressBar.h"
#include "platform/Services.h"
#include "platform/device/FakeDevice.h"
#include "platform/leaderboard/FakeLeaderboard.h"
#include "platform/log/CapturedLog.h"
#include "platform/settings/Settings.h"

namespace {

using namespace machine_testing;

constexpr int S = CONSTANT::SCATTER;

// Bet 100 on one line: five OBJECT1 on the bottom row pay 30 bets (no popup); five OBJECT9 pay
// 200 (popup 3).
const RiggedGrid kThirtyBets = OnPayline(0, {0, 0, 0, 0, 0});
// Three OBJECT1 and then a break pay 5 bets, 500 credits at bet 100: a win too small for a popup.
const RiggedGrid kFiveBets = OnPayline(0, {0, 0, 0, 1, 2});
const RiggedGrid kBigWin = OnPayline(0, {8, 8, 8, 8, 8});

// Puts a scatter in the top visible row of the first, third and fifth reels. The bottom row, where
// payline 0 lies, stays as it was, so its result does not change. The grid is taken by value and
// the caller's copy is untouched.
RiggedGrid WithScatters(RiggedGrid grid) {
    grid.cells[2][0] = S;
    grid.cells[2][2] = S;
    grid.cells[2][4] = S;
    return grid;
}

class SlotMachinePresentationTest : public MachineFixture {};

// Stored credits and displayed credits part ways here. 30 bets of 100 make 3000, stored when the
// grid is read, while the label holds the debited 99900 until the last of 50 steps.
TEST_F(SlotMachinePresentationTest, TheWinIsStoredAtOnceAndTheBalanceLabelWaitsForTheCountUp) {
    Bet(1, 100);
    SpinAndEvaluate(kThirtyBets);
    EXPECT_EQ(Stored(), 100000 - 100 + 3000);
    EXPECT_EQ(h->Label("txttotalCredits"), "99900");
    EXPECT_EQ(ShownPopup(), -1);
    RunToFrame(kGridFrame + kCountUpStepFrames);
    EXPECT_EQ(h->Label("txtTotalWin"), "60");  // one fiftieth per step of 0.05 s
    // After 49 steps the count is 49 x 60 = 2940. The two extra frames stop just short of step 50,
    // to show that the balance label has not moved early.
    RunToFrame(kGridFrame + 49 * kCountUpStepFrames + 2);
    EXPECT_EQ(h->Label("txtTotalWin"), "2940");
    EXPECT_EQ(h->Label("txttotalCredits"), "99900");
    RunToFrame(kGridFrame + 50 * kCountUpStepFrames);
    EXPECT_EQ(h->Label("txtTotalWin"), "3000");
    EXPECT_EQ(h->Label("txttotalCredits"), "102900");
}

TEST_F(SlotMachinePresentationTest, APopupHoldsThreeSecondsAndThenGivesTheSpinButtonBack) {
    Bet(1, 100);
    SpinAndEvaluate(kBigWin);
    EXPECT_EQ(ShownPopup(), 3);
    // One frame into a growth from 0.1 to 1.2 spread over 15 frames, so a fifteenth of the 1.1
    // difference has been added.
    EXPECT_NEAR(machine().popups[3]->localScale.x, 0.1f + 1.1f / 15.0f, 1e-4);
    EXPECT_FALSE(SpinTouchable());
    RunToFrame(kGridFrame + 16);
    EXPECT_FLOAT_EQ(machine().popups[3]->localScale.x, 1.2f);
    EXPECT_TRUE(std::any_of(machine().coinParticles.begin(), machine().coinParticles.end(),
                            [](auto* shower) { return shower->isPlaying(); }));
    const int closed = RunUntil([this] { return !PopupShown(3); });
    EXPECT_NEAR(closed, kPopupHoldFrames, 1);
    EXPECT_TRUE(SpinTouchable());
    EXPECT_TRUE(h->IsActive("DoubleUpBtn"));
    EXPECT_FALSE(machine().popupAnimated());
    for (auto* shower : machine().coinParticles) {
        EXPECT_FALSE(shower->isPlaying());
    }
}

// Wins in the run gather in chipsInFreeSpin and reach the balance in one payment after the fifth
// spin. Until then the stored balance stays at its value after the award.
TEST_F(SlotMachinePresentationTest, AFreeSpinRunPlaysFiveFreeSpinsAndPaysItsChipsAtTheEnd) {
    Bet(1, 100);
    SpinAndEvaluate(WithScatters(Losing()));
    EXPECT_TRUE(PopupShown(0));
    EXPECT_EQ(GLOBAL::freeSpin, 5);
    const std::int64_t afterAward = Stored();
    ASSERT_EQ(afterAward, 100000 - 100);
    // Read after the paid spin that won the award, so whatever that spin added to the bar is
    // already included and a later change could come only from the free spins.
    const float fill = game::ProgressBar::instance->ProgressBg->localScale.x;

    // The free-spin popup runs when the next step is decided 3 s later: 4 + 1 s more.
    EXPECT_EQ(FramesToNextSpin(), kPopupHoldFrames + 300);
    const RiggedGrid results[] = {Losing(), kThirtyBets, Losing(), kFiveBets, kBigWin};
    for (int spin = 0; spin < 5; ++spin) {
        SCOPED_TRACE("free spin " + std::to_string(spin + 1));
        rig->Queue(results[spin]);
        // The counter drops when a spin starts, but the label still counts the spin in progress:
        // on the first one it says 5 while freeSpin is already 4.
        EXPECT_EQ(h->Label("txtFreeSpin"), "Enjoy " + std::to_string(5 - spin) + " Free spin");
        EXPECT_EQ(GLOBAL::freeSpin, 4 - spin);
        EXPECT_EQ(Stored(), afterAward) << "free spins are not debited";
        RunToFrame(kGridFrame);
        // The line win has been moved to the run's chips, leaving CurrentWin at zero. That is why
        // a winning free spin is followed by the 126-frame wait of a loss and not the 240 of a
        // paid win.
        EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, 0.0f);
        // The last grid pays 200 bets, which would open popup 3 on a paid spin. The result popup,
        // 6, takes its place.
        EXPECT_EQ(ShownPopup(), spin == 4 ? 6 : -1);
        if (spin < 4) {
            EXPECT_EQ(FramesToNextSpin(), 126);
        }
    }
    EXPECT_EQ(
        h->Label("freeSpinMoneyWon"),
        "Congratulation You Won \n" + std::to_string(3000 + 500 + 20000) + " Chips In Free Spin");
    EXPECT_EQ(Stored(), afterAward + 23500);
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(afterAward + 23500));
    EXPECT_FALSE(GLOBAL::isFreeSpinRunning);
    EXPECT_EQ(GLOBAL::chipsInFreeSpin, 0);
    EXPECT_FLOAT_EQ(game::ProgressBar::instance->ProgressBg->localScale.x, fill)
        << "free spins add nothing to the level bar";

    // The result waits for its button, even with automatic spins to come.
    GLOBAL::autoSpin = 2;
    // Ten seconds outlast the longest wait between spins checked here, 8 s after a popup, so a
    // spin that ignored the button would have shown itself.
    h->StepSeconds(10.0);
    EXPECT_TRUE(PopupShown(6));
    EXPECT_FALSE(SpinStarting());
    ASSERT_TRUE(h->Touch("continueGameAfterFreeSpin"));
    EXPECT_FALSE(PopupShown(6));
    EXPECT_TRUE(h->IsActive("StopBtn"));
    EXPECT_EQ(FramesToNextSpin(), 126) << "the automatic spins take over, 2.1 s later";
    EXPECT_EQ(h->Label("txtFreeSpin"), "2 Auto Spin");
}

TEST_F(SlotMachinePresentationTest, AutomaticSpinsWaitByWhatTheLastSpinShowed) {
    Bet(2, 100);
    // 35 bets on the two lines open popup 5.
    const RiggedGrid popupWin =
        RiggedGrid::Visible({2, 3, 4, 5, 6}, {0, 0, 0, 5, 6}, {0, 0, 0, 0, 0});
    ASSERT_TRUE(h->Touch("AutoSpinBtn"));
    EXPECT_TRUE(h->IsActive("AutoSpinMenu"));
    rig->Queue(Losing());
    // This spin starts from a menu choice and not through PressSpin, so the origin for RunToFrame
    // is set by hand just before the touch.
    spinFrame = frame();
    ASSERT_TRUE(h->Touch("autoSpinOptions0"));
    EXPECT_FALSE(h->IsActive("AutoSpinMenu"));
    EXPECT_TRUE(h->IsActive("StopBtn"));
    EXPECT_EQ(h->Label("txtFreeSpin"), "5 Auto Spin");
    EXPECT_EQ(GLOBAL::autoSpin, 4);

    // A row's wait is caused by the grid of the row before it, and its own grid feeds the spin
    // that ends the wait. The 240 frames of the second row, for example, follow the kFiveBets win
    // queued by the first.
    struct Wait {
        const char* name;
        RiggedGrid next;
        int frames;  // from the grid of the spin before to the start of the next spin
    };
    const Wait waits[] = {
        {"after no win: 2.1 s", kFiveBets, 126},
        {"after a win: 4 s", popupWin, 240},
        {"after a popup: 3 s to the decision, then 5 s", Losing(), 180 + 300},
    };
    std::int64_t balance = 100000 - 200;
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.name);
        RunToFrame(kGridFrame);
        // The win is added while CurrentWin still belongs to the finished spin, and the 200 for
        // two lines is taken off once the next one has started. After the losing first spin, 99800
        // becomes 99600.
        balance += static_cast<std::int64_t>(GLOBAL::CurrentWin);
        rig->Queue(w.next);
        EXPECT_EQ(FramesToNextSpin(), w.frames);
        balance -= 200;
        EXPECT_EQ(Stored(), balance) << "each automatic spin is debited";
        EXPECT_FALSE(SpinTouchable());
    }
    // The first spin showed 5 and three more have started, so the label has come down through 4
    // and 3 to 2.
    EXPECT_EQ(h->Label("txtFreeSpin"), "2 Auto Spin");
}

// Stopping clears the counter and hides the button at once, but the spin button returns only when
// the current phase ends: at the grid if the reels are turning, or at the end of the 126-frame
// wait.
TEST_F(SlotMachinePresentationTest, TheStopButtonLetsTheSpinFinishAndEndsTheRun) {
    for (const bool duringTheWait : {false, true}) {
        SCOPED_TRACE(duringTheWait ? "pressed while waiting" : "pressed while the reels turn");
        Open();
        Bet(1, 100);
        ASSERT_TRUE(h->Touch("AutoSpinBtn"));
        rig->Queue(Losing());
        spinFrame = frame();
        ASSERT_TRUE(h->Touch("autoSpinOptions0"));
        RunToFrame(duringTheWait ? kGridFrame + 60 : 100);
        // Cleared before the touch so that the later log check sees only what was written from
        // here on.
        h->log().Clear();
        ASSERT_TRUE(h->Touch("StopBtn"));
        EXPECT_EQ(GLOBAL::autoSpin, 0);
        EXPECT_FALSE(h->IsActive("StopBtn"));
        if (!duringTheWait) {
            EXPECT_FALSE(SpinTouchable()) << "the spin in progress goes on";
            RunToFrame(kGridFrame);
        } else {
            RunToFrame(kGridFrame + 126);
            EXPECT_TRUE(h->log().contains("4"));
        }
        EXPECT_TRUE(SpinTouchable());
        EXPECT_FALSE(h->IsActive("StopBtn"));
        h->StepSeconds(10.0);
        EXPECT_FALSE(SpinStarting());
        EXPECT_EQ(Stored(), 100000 - 100);
    }
}

// The run ends at once with the controls back and a word to the player; a stop button left
// standing over a run that can never go on would look like a machine that hangs.
TEST_F(SlotMachinePresentationTest, AnAutomaticRunThatRunsOutOfCreditEndsWithTheControlsBack) {
    Open(1, 250);
    Bet(1, 100);
    GLOBAL::autoSpin = 5;
    rig->Queue(Losing());
    rig->Queue(Losing());
    // Between frames a routine starts as if in the next frame.
    spinFrame = frame();
    machine().SpinSlotMachine();
    RunToFrame(kGridFrame);
    EXPECT_EQ(FramesToNextSpin(), 126);
    // One frame before the third spin is due. Clearing the log here ties the refusal message to
    // that attempt.
    RunToFrame(kGridFrame + 125);
    h->log().Clear();
    h->StepSeconds(5.0);
    EXPECT_TRUE(h->log().contains("Not Enough Money"));
    EXPECT_EQ(GLOBAL::autoSpin, 0);
    EXPECT_EQ(Stored(), 50);
    EXPECT_TRUE(SpinTouchable());
    EXPECT_FALSE(h->IsActive("StopBtn"));
    EXPECT_TRUE(h->IsActive("MessagePopup"));
    EXPECT_EQ(h->Label("MessageBox"), game::player_messages::NOT_ENOUGH_CREDITS);
}

TEST_F(SlotMachinePresentationTest, AFullLevelBarAddsTwoSecondsBeforeTheNextAutomaticSpin) {
    Open(1, 100000, kSeed, [](Harness& harness) {
        // The saved bar is almost full, so what one paid spin adds is enough to complete it and
        // raise the level to 2.
        harness.prefs().SetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.999f);
    });
    Bet(1, 100);
    GLOBAL::autoSpin = 2;
    PressSpin(Losing());
    RunToFrame(kGridFrame);
    EXPECT_EQ(GLOBAL::getLevelNumber(), 2);
    EXPECT_EQ(h->Label("txtLevelNumber"), "Level : 2");
    EXPECT_TRUE(h->IsActive("ProgressText"));
    // The 2 s for the full bar come on top of the usual 2.1 s after a loss: 120 + 126 = 246
    // frames.
    EXPECT_EQ(FramesToNextSpin(), 120 + 126);
}

TEST_F(SlotMachinePresentationTest, TheBalanceIsReportedAfterTheCountUpOnlyOnASignedInIPhone) {
    struct Platform {
        const char* name;
        platform::PlatformKind kind;
        bool signedIn;
        bool reports;
    };
    const Platform platforms[] = {
        {"iPhone, signed in", platform::PlatformKind::IPhonePlayer, true, true},
        {"iPhone, signed out", platform::PlatformKind::IPhonePlayer, false, false},
        {"Android, signed in", platform::PlatformKind::Android, true, false},
    };
    // A deque keeps its elements in place when it grows at the end, so the pointers already
    // installed in the services stay valid as later rows add boards.
    std::deque<platform::FakeLeaderboard> boards;  // outlive the harness of their row
    for (const Platform& p : platforms) {
        SCOPED_TRACE(p.name);
        platform::FakeLeaderboard& leaderboard = boards.emplace_back();
        leaderboard.SetSignedIn(p.signedIn);
        Open(1, 100000, kSeed, [&](Harness& harness) {
            harness.device().SetPlatform(p.kind);
            harness.settings().Set("leaderboard.id", "board.balance");
            // Starts from the current set and replaces one entry, which leaves the other services
            // as the harness installed them.
            platform::ServiceSet set = platform::Services::current();
            set.leaderboard = &leaderboard;
            platform::Services::Install(set);
        });
        Bet(1, 100);
        SpinAndEvaluate(kThirtyBets);
        // The last frame before step 50. A report here would mean the score was sent before the
        // count-up had finished.
        RunToFrame(kGridFrame + 50 * kCountUpStepFrames - 1);
        EXPECT_TRUE(leaderboard.reports().empty());
        RunToFrame(kGridFrame + 50 * kCountUpStepFrames);
        if (!p.reports) {
            EXPECT_TRUE(leaderboard.reports().empty());
            EXPECT_FALSE(h->log().contains("Reporting score"));
            continue;
        }
        ASSERT_EQ(leaderboard.reports().size(), 1u);
        EXPECT_EQ(leaderboard.reports()[0].score, 102900);
        EXPECT_EQ(leaderboard.reports()[0].leaderboardId, "board.balance");
        EXPECT_TRUE(h->log().contains("Reporting score 102900 on leaderboard board.balance"));
        EXPECT_TRUE(h->log().contains("Reported score successfully"));
    }
    // The harness belongs to the fixture and would outlive the local boards, so it is destroyed
    // here while the leaderboard it points to still exists.
    h.reset();
}

}  // namespace
