/*
 * Checks how a stopped grid becomes a win: which paylines pay and in what order, how wilds,
 * scatters and bonus symbols count, which symbols animate and which popup the size of the win
 * opens. Most tests rig a grid, spin and read GLOBAL::CurrentWin, the paylines handed to the
 * display and the stored balance, while one sets CurrentWin and calls DisplayCredit directly. In a
 * grid, rows 0 to 2 are the visible ones from the bottom up and row 3 is the entry slot, which
 * takes no part in the evaluation. Tables with several rows reopen the machine for each, so
 * balances start afresh.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/machine/MachineFixture.h"
#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"

namespace {

using namespace machine_testing;

constexpr int W = CONSTANT::WILD;
constexpr int S = CONSTANT::SCATTER;
constexpr int B = CONSTANT::BONUS;

class SlotMachineWinsTest : public MachineFixture {};

// A grid with its expected pay. The win is counted in bets per line, not in total bets: 5 at bet
// 150 is 750 credits whether 1 or 20 lines play.
struct PayCase {
    const char* name;
    RiggedGrid grid;
    int lines;
    float betsWon;             // CurrentWin in bets per line
    std::vector<int> enabled;  // paylines handed to the display, in order
};

TEST_F(SlotMachineWinsTest, PaylinesPayFromTheTableWithTheWildStandingIn) {
    // Different from the 100 used elsewhere, so a pay that failed to scale with the bet would show
    // up.
    const int bet = 150;
    // Runs are counted from the first reel and need at least three symbols. The number of lines
    // played opens paylines from index 0 upwards, so payline 1 needs two lines. A payline that
    // starts with a scatter or bonus is skipped even when three wilds follow.
    const PayCase cases[] = {
        {"five OBJECT9 on the bottom row", OnPayline(0, {8, 8, 8, 8, 8}), 20, 200, {0}},
        {"four OBJECT5 on the middle row", OnPayline(1, {4, 4, 4, 4, 0}), 20, 30, {1}},
        {"three OBJECT1 on the top row", OnPayline(2, {0, 0, 0, 7, 7}), 20, 5, {2}},
        {"a wild inside the run", OnPayline(0, {0, W, 0, 1, 0}), 20, 5, {0}},
        {"wilds carry the run to five", OnPayline(0, {7, W, W, W, 7}), 1, 200, {0}},
        {"two in a row pay nothing", OnPayline(0, {8, 8, 4, 5, 6}), 20, 0, {}},
        {"a match after a break is ignored", OnPayline(0, {6, 1, 6, 6, 6}), 20, 0, {}},
        {"payline 7 zig-zags", OnPayline(7, {5, 5, 5, 5, 5}), 20, 70, {7}},
        {"payline 12 jumps rows", OnPayline(12, {1, 1, 1, 0, 0}), 20, 5, {12}},
        {"payline 15 runs along the bottom", OnPayline(15, {6, 6, 6, 6, 0}), 20, 30, {15}},
        {"only payline 0 with one line", OnPayline(1, {8, 8, 8, 8, 8}), 1, 0, {}},
        {"payline 1 once two lines play", OnPayline(1, {8, 8, 8, 8, 8}), 2, 200, {1}},
        {"scatter first: skipped", OnPayline(0, {S, W, W, W, 5}), 1, 0, {}},
        {"bonus first: skipped", OnPayline(0, {B, W, W, W, 5}), 1, 0, {}},
        {"five OBJECT1 on the bottom row",
         RiggedGrid::Visible({2, 3, 4, 5, 6}, {2, 3, 4, 5, 6}, {0, 0, 0, 0, 0}),
         20,
         30,
         {0}},
    };
    for (const PayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Bet(c.lines, bet);
        SpinAndEvaluate(c.grid);
        EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, c.betsWon * bet);
        EXPECT_EQ(lines().tmpLineNo, c.enabled);
        // The whole total bet is debited whatever the number of winning lines. For a wild inside
        // the run: 100000 - 20 x 150 + 750 = 97750.
        EXPECT_EQ(Stored(), 100000 - c.lines * bet + static_cast<std::int64_t>(c.betsWon * bet));
        for (int line : c.enabled) {
            EXPECT_TRUE(h->IsActive("Lines" + std::to_string(line)));
        }
        EXPECT_EQ(machine().isDoubleUpActivated, false);
    }
}

TEST_F(SlotMachineWinsTest, PaylinesAreExaminedByTheRowTheyStartInThenInIndexOrder) {
    Bet(20, 100);
    // Set beforehand so that the check at the end proves the win cleared it, and not that it was
    // false from the start.
    machine().isDoubleUpActivated = true;
    SpinAndEvaluate(RiggedGrid::Visible({3, 3, 3, 3, 3}, {3, 3, 3, 3, 3}, {3, 3, 3, 3, 3}));
    // With the same symbol in every cell all 20 paylines win, which exposes the order: six that
    // start in the bottom row, eight in the middle row, then six in the top row. Inside each group
    // the indices rise.
    EXPECT_EQ(lines().tmpLineNo, (std::vector<int>{0,  4,  7,  11, 12, 17, 1, 6,  8,  9,
                                                   14, 15, 18, 19, 2,  3,  5, 10, 13, 16}));
    EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, 20 * 30 * 100);
    EXPECT_FALSE(machine().isDoubleUpActivated) << "a winning payline clears it";
}

TEST_F(SlotMachineWinsTest, WinningSymbolsPulseAndWinningWildsAnimate) {
    Bet(1, 100);
    // The wild on the second reel completes three OBJECT3 on the bottom row, so one payline has
    // both a plain symbol to pulse and a wild to animate.
    SpinAndEvaluate(OnPayline(0, {2, W, 2, 0, 0}));
    game::Reel* second = machine().ReelAt(1);
    game::Reel* first = machine().ReelAt(0);
    platform::SceneObject* wild = second->objectList[0];
    ASSERT_NE(wild->animation(), nullptr);
    EXPECT_TRUE(wild->animation()->enabled);
    EXPECT_EQ(wild->animation()->GetInteger("CurrentTheme"), 1);
    // 0.75 s up to 1.1, 0.75 s back to 1.0, and again.
    platform::SceneObject* pulsing = first->objectList[0];
    h->StepSeconds(0.75);
    EXPECT_NEAR(pulsing->localScale.x, 1.1f, 5e-3);
    h->StepSeconds(0.75);
    EXPECT_NEAR(pulsing->localScale.x, 1.0f, 5e-3);
    // Half of the 0.75 s rise, so the scale is midway between 1.0 and 1.1.
    h->StepSeconds(0.375);
    EXPECT_NEAR(pulsing->localScale.x, 1.05f, 5e-3);
    EXPECT_FLOAT_EQ(first->objectList[1]->localScale.x, 1.0f) << "not on the winning payline";
    // The next spin destroys the pulsing symbol; its routine ends with it.
    h->StepSeconds(3.0);
    ASSERT_TRUE(SpinTouchable());
    // The pulsing pointer must not be used from here on, as the symbol it points to is destroyed
    // by this spin.
    PressSpin(Losing());
    RunToFrame(kGridFrame);
    EXPECT_TRUE(SpinTouchable());
}

TEST_F(SlotMachineWinsTest, ThreeScattersAwardFiveFreeSpinsBeforeTheSameSpinsPaylinesPay) {
    Bet(1, 100);
    GLOBAL::chipsInFreeSpin = 777;  // left over: an award starts the run's chips afresh
    RiggedGrid grid = OnPayline(0, {5, 5, 5, 1, 2});
    // The three scatters lie on different reels and in two different rows, so they count wherever
    // they are visible and need no payline.
    grid.cells[2][1] = S;
    grid.cells[1][3] = S;
    grid.cells[2][4] = S;
    grid.cells[3][0] = S;  // the entry slot never counts
    SpinAndEvaluate(grid);
    EXPECT_EQ(GLOBAL::freeSpin, 5);
    EXPECT_TRUE(GLOBAL::isFreeSpinRunning);
    // Three OBJECT6 pay 15 bets, 1500 credits. Had the leftover 777 been kept, the sum would be
    // 2277, so the reset has to come before the payline win is added.
    EXPECT_EQ(GLOBAL::chipsInFreeSpin, 15 * 100) << "the award's own payline win is a run win";
    EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, 0.0f);
    EXPECT_TRUE(PopupShown(0));
    for (int reel : {1, 3, 4}) {
        game::Reel* strip = machine().ReelAt(reel);
        for (platform::SceneObject* symbol : strip->objectList) {
            if (symbol->GetComponent<game::ReelObject>()->objectType == S) {
                ASSERT_NE(symbol->animation(), nullptr);
                EXPECT_TRUE(symbol->animation()->enabled);
            }
        }
    }
    // The fourth scatter sits in the first reel's entry slot and must stay still, as it had no
    // part in the award.
    EXPECT_FALSE(machine().ReelAt(0)->objectList[3]->animation()->enabled);
}

TEST_F(SlotMachineWinsTest, TwoScattersAndBonusSymbolsInTheEntrySlotDoNothing) {
    Bet(1, 100);
    // Two visible scatters are one short of an award, and the five bonus symbols are all in the
    // entry slot, so neither feature may start.
    RiggedGrid grid = Losing();
    grid.cells[0][0] = S;
    grid.cells[2][2] = S;
    for (int reel = 0; reel < 5; ++reel) {
        grid.cells[3][static_cast<std::size_t>(reel)] = B;
    }
    SpinAndEvaluate(grid);
    EXPECT_EQ(GLOBAL::freeSpin, 0);
    EXPECT_FALSE(machine().bonusActive());
    EXPECT_EQ(ShownPopup(), -1);
    EXPECT_TRUE(SpinTouchable());
}

TEST_F(SlotMachineWinsTest, PopupsFollowTheWinInBets) {
    struct Band {
        float win;  // credits, bet 100
        int popup;
    };
    // Pairs of values around each limit. Above 30 bets popup 5 opens, above 50 popup 4, above 100
    // popup 3 and above 200 popup 2. The 3099 row shows that a fraction over 30 bets is not
    // enough. The bet here is the one per line: with 10 lines the total is 1000, yet 3100 credits
    // count as 31 bets.
    const Band bands[] = {{3000, -1}, {3099, -1}, {3100, 5},  {5000, 5},  {5100, 4},
                          {10000, 4}, {10100, 3}, {20000, 3}, {20100, 2}, {2000000, 2}};
    for (const Band& band : bands) {
        SCOPED_TRACE("win " + std::to_string(static_cast<int>(band.win)));
        Open();
        Bet(10, 100);
        GLOBAL::CurrentWin = band.win;
        machine().DisplayCredit();
        EXPECT_EQ(ShownPopup(), band.popup);
        EXPECT_EQ(machine().popupAnimated(), band.popup >= 0);
        // The double-up offer appears in every band, including wins too small for a popup.
        EXPECT_TRUE(h->IsActive("DoubleUpBtn"));
    }
}

TEST_F(SlotMachineWinsTest, RiggedWinsOpenThePopupOfTheirSize) {
    struct Win {
        const char* name;
        RiggedGrid grid;
        int lines;
        int popup;
    };
    // Bet 100. Five OBJECT1 on the bottom row pay 30 bets; three more on the middle row 5 more;
    // every cell OBJECT1 pays 30 bets on each of the 20 paylines.
    const RiggedGrid bottom =
        RiggedGrid::Visible({2, 3, 4, 5, 6}, {2, 3, 4, 5, 6}, {0, 0, 0, 0, 0});
    const RiggedGrid bottomAndMiddle =
        RiggedGrid::Visible({2, 3, 4, 5, 6}, {0, 0, 0, 5, 6}, {0, 0, 0, 0, 0});
    const RiggedGrid everywhere =
        RiggedGrid::Visible({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
    // Two lines in the second row keep the evaluation to the plain bottom and middle rows, 30 + 5
    // = 35 bets. With all 20, paylines that move between those rows could win as well and change
    // the sum.
    const Win wins[] = {
        {"30 bets", bottom, 20, -1},
        {"35 bets", bottomAndMiddle, 2, 5},
        {"600 bets", everywhere, 20, 2},
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(w.name);
        Open();
        Bet(w.lines, 100);
        SpinAndEvaluate(w.grid);
        EXPECT_EQ(ShownPopup(), w.popup);
        EXPECT_TRUE(h->IsActive("DoubleUpBtn"));
    }
}

}  // namespace
