// The controls, the level bar and the sounds as the real machine screen wires them.
#include <gtest/gtest.h>

#include <string>

#include "game/audio/SoundManager.h"
#include "game/controls/GuiManager.h"
#include "game/controls/MenuController.h"
#include "game/machine/MachineFixture.h"
#include "game/progression/ProgressBar.h"
#include "game/state/SceneNames.h"
#include "platform/Services.h"
#include "platform/device/FakeDevice.h"
#include "platform/leaderboard/FakeLeaderboard.h"
#include "platform/log/CapturedLog.h"
#include "platform/settings/Settings.h"

namespace machine_testing {
namespace {

using game::GuiManager;
using game::MenuController;
using game::ProgressBar;
using game::SoundManager;

// Works on the complete game scene through object names and touches, so a wrong name or a missing
// handler in the scene fails here even if the component is right by itself.
class ControlsOnMachineScreenTest : public MachineFixture {
  protected:
    // Builds the screen again, with what the test has put in the store since.
    void Reopen() {
        // Loading replaces the scene's objects, so the rig has to be attached to the new ones
        // before the first frame runs.
        h->LoadScene(game::GAME_SCENE);
        rig = &ReelRig::Attach(h->engine());
        h->Step();
    }
    // Writes the store only; the tests call Reopen() afterwards so that the screen is built at
    // this level.
    void Level(int level) { h->prefs().SetInt(CONSTANT::GAME_LEVEL_STRING, level); }
    std::string Totals() {
        return h->Label("lineText") + " x " + h->Label("betText") + " = " +
               h->Label("totalBetText");
    }
};

// With the money key deleted the screen has no balance to load and must fall back to the new
// player's 100000.
TEST_F(ControlsOnMachineScreenTest, FirstStartOnAFreshStore) {
    h->prefs().DeleteKey(CONSTANT::GAME_MONEY_STRING);
    Reopen();
    EXPECT_EQ(Stored(), 100000);
    EXPECT_EQ(h->Label("txttotalCredits"), "100000");
    EXPECT_EQ(Totals(), "10 x 100 = 1000");
    EXPECT_EQ(MenuController::Instance(),
              h->Object("MenuController").GetComponent<MenuController>());
    EXPECT_NE(GuiManager::instance, nullptr);
    EXPECT_NE(ProgressBar::instance, nullptr);
    ASSERT_NE(SoundManager::instance, nullptr);
    EXPECT_TRUE(SoundManager::instance->gameplaySound[0]->isPlaying());
    EXPECT_TRUE(h->device().neverSleep());
}

// The totals read lines x bet per line = stake. One press up on each gives 11 x 150 = 1650. Of the
// two presses down on the bet, the first returns to 100 and the second goes below the smallest bet
// and wraps round to 1000, so 10 lines cost 10000.
TEST_F(ControlsOnMachineScreenTest, LineAndBetButtons) {
    ASSERT_TRUE(h->Touch("BetIncreaseBtn"));
    ASSERT_TRUE(h->Touch("LineIncreaseBtn"));
    EXPECT_EQ(Totals(), "11 x 150 = 1650");
    ASSERT_TRUE(h->Touch("BetDecreaseBtn"));
    ASSERT_TRUE(h->Touch("BetDecreaseBtn"));
    ASSERT_TRUE(h->Touch("LineDecreaseBtn"));
    EXPECT_EQ(Totals(), "10 x 1000 = 10000");
}

TEST_F(ControlsOnMachineScreenTest, ChoosingAutomaticSpinsStartsTheFirstAtOnce) {
    Level(45);
    Reopen();
    EXPECT_EQ(Totals(), "10 x 250 = 2500");  // theme 1 keeps to the second row
    ASSERT_TRUE(h->Touch("AutoSpinBtn"));
    EXPECT_TRUE(h->IsActive("AutoSpinMenu"));
    // The locked option refuses the touch but still explains itself in a message, which has to be
    // closed before another option is chosen.
    EXPECT_FALSE(h->Touch("autoSpinOptions3"));  // 30 spins open at level 60
    EXPECT_EQ(GLOBAL::autoSpin, 0);
    EXPECT_EQ(h->Label("MessageBox"), "30 automatic spins open at level 60");
    ASSERT_TRUE(h->Touch("MessagePopupClose"));
    ASSERT_TRUE(h->Touch("autoSpinOptions2"));
    EXPECT_FALSE(h->IsActive("AutoSpinMenu"));
    EXPECT_TRUE(h->IsActive("StopBtn"));
    EXPECT_TRUE(SpinStarting());
    // The first of the 20 spins has begun already, so 19 are left to start while the label still
    // shows 20. Only that one stake of 2500 is paid so far.
    EXPECT_EQ(GLOBAL::autoSpin, 19);
    EXPECT_EQ(h->Label("txtFreeSpin"), "20 Auto Spin");
    EXPECT_EQ(Stored(), 100000 - 2500);
}

// The spin loses, so the balance moves only by the stake and the level reward: 100000 - 10000 +
// 40000 = 130000. The bet index stays at 5, but level 15 offers higher bets, so the same index now
// means 2000 instead of 1000.
TEST_F(ControlsOnMachineScreenTest, FullBarRaisesTheLevelWhenTheSpinIsOver) {
    GLOBAL::selectedTheme = 3;
    GLOBAL::selectedbetIndex = 5;
    Level(14);
    Reopen();
    // The bar is filled by hand rather than by many spins; the level goes up only once a spin has
    // run its course.
    h->Object("ProgressBg").localScale.x = 1.0f;
    EXPECT_EQ(Totals(), "10 x 1000 = 10000");
    PressSpin(Losing());
    RunUntil([this] { return SpinTouchable(); });

    EXPECT_EQ(GLOBAL::getLevelNumber(), 15);
    EXPECT_EQ(h->Label("txtLevelNumber"), "Level : 15");
    EXPECT_EQ(Stored(), 100000 - 10000 + 40000);
    EXPECT_EQ(Totals(), "10 x 2000 = 20000");
    EXPECT_TRUE(h->IsActive("ProgressText"));
    EXPECT_EQ(h->Object("ProgressText").label()->text,
              "Congratulation !\n You won \n40000 coins \n now you are on level 15");
    EXPECT_FLOAT_EQ(h->Object("ProgressBg").localScale.x, 0.0f);
    h->Step();
    // A touch on the layer closes both the text and the layer itself, which would otherwise keep
    // covering the screen.
    ASSERT_TRUE(h->Touch("transperentBg"));
    EXPECT_FALSE(h->IsActive("ProgressText"));
    EXPECT_FALSE(h->IsActive("transperentBg"));
}

TEST_F(ControlsOnMachineScreenTest, DoubleUpFreezesTheMachineWhichTakesUpAgainAfterwards) {
    // Five equal symbols on a payline make a win, which is what brings up the double-up button.
    SpinAndEvaluate(OnPayline(0, {8, 8, 8, 8, 8}));
    RunUntil([this] { return h->IsActive("DoubleUpBtn"); });
    ASSERT_TRUE(h->Touch("DoubleUpBtn"));
    EXPECT_TRUE(h->IsActive("doubleUpPanel"));
    EXPECT_FALSE(h->IsActive("DoubleUpBtn"));
    EXPECT_FALSE(machine().IsGameSceneactive);
    EXPECT_FALSE(machine().popupAnimated());
    EXPECT_EQ(ShownPopup(), -1);
    // Far longer than the machine needs to finish a win, so a spin button still locked now means
    // it is really held and not just slow.
    h->StepSeconds(10.0);
    EXPECT_FALSE(SpinTouchable());  // nothing goes on until the double-up game hands back

    ASSERT_TRUE(h->Touch("HideDoubleUpPanel"));
    ASSERT_TRUE(h->Touch("continueGameAfterPopup"));
    RunUntil([this] { return SpinTouchable(); }, 10.0);
    EXPECT_TRUE(machine().IsGameSceneactive);
}

TEST_F(ControlsOnMachineScreenTest, BonusWinPopupHandsTheSpinBackToTheMachine) {
    SpinAndEvaluate(Losing());
    RunUntil([this] { return SpinTouchable(); });
    // Set by hand because no bonus game is opened here; closing the popup has to turn it back on.
    machine().IsGameSceneactive = false;  // as while a bonus game is open
    GuiManager::instance->DisplayTotalWinPopup(2500);
    // The popup grows for a quarter of a second, so it has its full size when it is touched.
    h->StepSeconds(0.5);
    EXPECT_EQ(GuiManager::instance->winPopUp->FindChild("txtMessage")->label()->text,
              "Congratulations!!!\n You Win 2500 Extra Credits");
    ASSERT_TRUE(h->Touch("hideBounsPopup"));
    EXPECT_FALSE(h->IsActive("winPopUp"));
    RunUntil([this] { return SpinTouchable(); }, 10.0);
    EXPECT_TRUE(machine().IsGameSceneactive);
}

// The leaderboard named in the settings gets the balance after a win is counted up, on iOS with
// the player signed in; the desktop reports nothing even with a service present.
TEST_F(ControlsOnMachineScreenTest, WinsAreReportedUnderTheConfiguredLeaderboard) {
    platform::FakeLeaderboard leaderboard;
    // Starts from a copy of the current services, so that only the leaderboard is exchanged.
    platform::ServiceSet services = platform::Services::current();
    services.leaderboard = &leaderboard;
    platform::Services::Install(services);
    h->settings().Set("leaderboard.id", "balance.board");
    leaderboard.SetSignedIn(true);
    // Makes each report fail: the fake still records it, and the failure must show up in the log.
    leaderboard.SetOutcome(false);

    struct Case {
        platform::PlatformKind platform;
        std::size_t reports;
    };
    // The fake keeps its reports across both rounds, so the counts are running totals: none after
    // the desktop, one after iOS.
    for (const Case& c : {Case{platform::PlatformKind::Desktop, 0},
                          Case{platform::PlatformKind::IPhonePlayer, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        h->device().SetPlatform(c.platform);
        Reopen();
        SpinAndEvaluate(OnPayline(0, {8, 8, 8, 8, 8}));
        RunUntil([this] { return SpinTouchable(); });
        ASSERT_EQ(leaderboard.reports().size(), c.reports);
    }
    EXPECT_EQ(leaderboard.reports()[0].leaderboardId, "balance.board");
    EXPECT_EQ(leaderboard.reports()[0].score, GLOBAL::totalCredit);
    EXPECT_TRUE(h->log().contains("Failed to report score"));

    // The fake is a local of this test, so the services must let go of it before it is destroyed.
    services.leaderboard = nullptr;
    platform::Services::Install(services);
}

}  // namespace
}  // namespace machine_testing
