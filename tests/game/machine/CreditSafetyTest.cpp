// No credit lost or made on the machine screen: the first frame's touch, free-spin chips across
// a retrigger and a restart, the level reward on the label, and a store that cannot save.
#include <gtest/gtest.h>

#include "game/machine/MachineFixture.h"
#include "game/menus/MessagePopupScript.h"
#include "game/progression/ProgressBar.h"
#include "game/state/Credits.h"
#include "game/state/LedgerAudit.h"
#include "game/state/StoredKeys.h"
#include "platform/log/CapturedLog.h"
#include "support/FailingVfs.h"
#include "support/TempDir.h"

namespace machine_testing {
namespace {

constexpr int S = CONSTANT::SCATTER;
const RiggedGrid kFiveBets = OnPayline(0, {0, 0, 0, 1, 2});  // 5 bets on payline 0

RiggedGrid WithScatters(RiggedGrid grid) {
    grid.cells[2][0] = S;
    grid.cells[2][2] = S;
    grid.cells[2][4] = S;
    return grid;
}

class CreditSafetyTest : public MachineFixture {
  protected:
    std::int64_t LastBet() {
        for (const auto& entry : h->prefs().LedgerEntries(3)) {
            if (entry.reason == "bet") {
                return entry.amount;
            }
        }
        return 0;
    }
};

TEST_F(CreditSafetyTest, ASpinPressedInTheScreensFirstFrameIsDebitedAtWhatItIsPaidAt) {
    h.reset();
    h = std::make_unique<Harness>();
    h->random().EnableFallback(kSeed);
    GLOBAL::selectedTheme = 1;
    h->LoadScene(game::GAME_SCENE);
    // Delivered in the screen's very first frame. (Touch() reports what a ray cast finds before
    // that frame runs, when the screen's components have not yet put their overlays away.)
    h->Touch("SpinBtn");
    ASSERT_TRUE(SpinStarting());
    EXPECT_EQ(GLOBAL::selectedLine, 10);
    EXPECT_EQ(GLOBAL::selectedbet, 100);
    EXPECT_EQ(LastBet(), -10 * 100);
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 100000 - 1000);
}

TEST_F(CreditSafetyTest, ARetriggerAddsFiveFreeSpinsAndKeepsTheRunsChips) {
    Bet(1, 100);
    SpinAndEvaluate(WithScatters(kFiveBets));
    ASSERT_EQ(GLOBAL::chipsInFreeSpin, 500);
    FramesToNextSpin();
    rig->Queue(WithScatters(kFiveBets));
    RunToFrame(kGridFrame);
    EXPECT_EQ(GLOBAL::freeSpin, 4 + 5);
    EXPECT_EQ(GLOBAL::chipsInFreeSpin, 1000) << "what the run had won is kept";
}

TEST_F(CreditSafetyTest, ALevelRewardShowsOnTheBalanceAtOnce) {
    Open(1, 100000, kSeed, [](Harness& harness) {
        harness.prefs().SetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.999f);
    });
    Bet(1, 100);
    SpinAndEvaluate(Losing());
    ASSERT_EQ(GLOBAL::getLevelNumber(), 2);
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(100000 - 100 + 10000));
}

TEST_F(CreditSafetyTest, FreeSpinChipsOutlastAKillAndArePaidAtTheEndOfTheNextSpin) {
    testing_support::TempDir data;
    Open(1, 100000, kSeed, {}, Harness::Options{.dataDir = data.path()});
    Bet(1, 100);
    SpinAndEvaluate(WithScatters(kFiveBets));
    ASSERT_EQ(GLOBAL::chipsInFreeSpin, 500);
    const std::int64_t before = Stored();

    // A new program on the same store, as after a kill in the middle of the run.
    Open(1, before, kSeed, {}, Harness::Options{.dataDir = data.path()});
    EXPECT_TRUE(GLOBAL::isFreeSpinRunning);
    EXPECT_EQ(GLOBAL::chipsInFreeSpin, 500);
    EXPECT_EQ(GLOBAL::freeSpin, 0) << "the spins left are dropped, as when leaving the machine";
    Bet(1, 100);
    SpinAndEvaluate(Losing());
    RunUntil([this] { return PopupShown(6); }, 10.0);
    EXPECT_EQ(h->Label("freeSpinMoneyWon"), "Congratulation You Won \n500 Chips In Free Spin");
    EXPECT_EQ(Stored(), before - 100 + 500);
    EXPECT_FALSE(h->prefs().HasKey(game::stored_keys::FREE_SPIN_RUN));
    EXPECT_TRUE(game::LedgerAudit::Of(h->prefs()).ok());
}

// Chips are credits: 64 bits and saturating, like the balance, whatever the store held.
TEST_F(CreditSafetyTest, FreeSpinChipsGrowPastThe32BitLimitAndStopAtTheTop) {
    const RiggedGrid fifteenBets = OnPayline(0, {4, 4, 4, 1, 2});  // 1500 at a bet of 100
    Open(1, 100000, kSeed, [](Harness& harness) {
        harness.prefs().SetInt(game::stored_keys::FREE_SPIN_RUN, 1);
        harness.prefs().SetInt(game::stored_keys::FREE_SPIN_CHIPS,
                               2147483000);  // as older stores do
    });
    ASSERT_EQ(GLOBAL::chipsInFreeSpin, 2147483000);
    Bet(1, 100);
    std::int64_t balance = 100000;
    struct Case {
        std::int64_t chips;  // before the spin
        std::int64_t paid;
    };
    for (const Case& c :
         {Case{2147483000, 2147484500}, Case{game::kMostCredits - 10, game::kMostCredits}}) {
        SCOPED_TRACE(c.chips);
        GLOBAL::isFreeSpinRunning = true;
        GLOBAL::chipsInFreeSpin = c.chips;
        SpinAndEvaluate(fifteenBets);
        RunUntil([this] { return PopupShown(6); }, 10.0);
        EXPECT_EQ(h->Label("freeSpinMoneyWon"),
                  "Congratulation You Won \n" + std::to_string(c.paid) + " Chips In Free Spin");
        balance = game::AddCredits(balance - 100, c.paid);
        EXPECT_EQ(GLOBAL::totalCredit, balance);
        EXPECT_EQ(GLOBAL::ReadStoredBalance(0), balance);
        EXPECT_TRUE(game::LedgerAudit::Of(h->prefs()).ok());
        ASSERT_TRUE(h->Touch("continueGameAfterFreeSpin"));
        RunUntil([this] { return SpinTouchable(); }, 10.0);
    }
}

TEST_F(CreditSafetyTest, ASaveThatFailsRefusesTheBetWithOneClearLineUntilSavingWorksAgain) {
    Bet(10, 100);
    {
        const testing_support::DiskFull full;
        PressSpin(Losing());
        EXPECT_FALSE(SpinStarting());
        EXPECT_EQ(static_cast<std::int64_t>(GLOBAL::totalCredit), 100000);
        EXPECT_TRUE(h->IsActive("MessagePopup"));
        EXPECT_EQ(game::MessagePopupScript::Instance()->MessageBox->text,
                  GLOBAL::SAVE_FAILED_MESSAGE);
        EXPECT_TRUE(h->log().contains(GLOBAL::SAVE_FAILED_MESSAGE));
    }
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 100000) << "a restart gives nothing back";
    game::MessagePopupScript::Instance()->HidePopup();
    h->Step();
    PressSpin(Losing());
    EXPECT_TRUE(SpinStarting());
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 100000 - 1000);
}

}  // namespace
}  // namespace machine_testing
