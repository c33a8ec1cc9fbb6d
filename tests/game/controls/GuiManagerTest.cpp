#include "game/controls/GuiManager.h"

#include <gtest/gtest.h>

#include <string>

#include "game/controls/ControlsFixture.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"
#include "platform/settings/Settings.h"
#include "support/Balance.h"

namespace controls_test {
namespace {

using game::CONSTANT;
using game::GLOBAL;
using game::GuiManager;

class GuiManagerTest : public ControlsFixture {
  protected:
    // The sound objects are built as well because the button handlers play the click through them.
    void OpenGui() {
        BuildSound();
        BuildGui();
        Open();
    }
    std::string PopupMessage() { return gui->winPopUp->FindChild("txtMessage")->label()->text; }
    // One axis is enough to follow the growth; the popup test checks at its end that all three are
    // equal.
    float PopupScale() { return gui->winPopUp->localScale.x; }
};

// Activating the root loads the balance at once, while the instance is registered only in the
// frame that follows. The two halves are checked apart, as code that runs in between finds a
// balance but no instance.
TEST_F(GuiManagerTest, FreshStoreStartsWithTheNewPlayerBalance) {
    BuildGui();
    root->SetActive(true);
    EXPECT_EQ(h.prefs().GetInt(CONSTANT::GAME_MONEY_STRING), 100000);
    EXPECT_EQ(GLOBAL::totalCredit, 100000);
    EXPECT_TRUE(h.device().neverSleep());
    EXPECT_EQ(GuiManager::instance, nullptr);  // registered when it first runs
    h.Step();
    EXPECT_EQ(GuiManager::instance, gui);
    h.engine().Destroy(*root);
    h.Step();
    EXPECT_EQ(GuiManager::instance, nullptr);
}

TEST_F(GuiManagerTest, StoredBalanceIsLoadedExactly) {
    // The last value does not fit in 32 bits, and the first is a real balance of zero, which must
    // not be taken for a missing one and replaced by the new player's 100000.
    for (std::int64_t stored : {std::int64_t{0}, std::int64_t{4321}, std::int64_t{5'000'000'000}}) {
        SCOPED_TRACE(stored);
        // Something else in memory first, so only the screen's own load can give `stored`.
        GLOBAL::WriteStoredBalance(777);
        // Memory now holds 777 and the next line changes the store alone, so the two differ until
        // the new component loads.
        GLOBAL::LoadBalance();
        GLOBAL::WriteStoredBalance(stored);
        platform::SceneObject& object = Child("AnotherGui");
        object.AddComponent<GuiManager>();
        root->SetActive(true);
        EXPECT_EQ(GLOBAL::totalCredit, stored);
        // Puts the root to sleep again, so that the next round's component is also added first and
        // woken afterwards.
        root->SetActive(false);
    }
}

TEST_F(GuiManagerTest, StoreGameMoneyWritesTheBalance) {
    OpenGui();
    testing_support::SetBalance(2500);
    // Spoils the stored value behind the game's back, so 2500 can return only if StoreGameMoney()
    // writes it.
    h.prefs().SetInt(CONSTANT::GAME_MONEY_STRING, 1);
    gui->StoreGameMoney();
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 2500);
}

TEST_F(GuiManagerTest, LeaderboardIdComesFromTheSettings) {
    h.settings().Set("leaderboard.id", "board.balance");
    OpenGui();
    EXPECT_EQ(GuiManager::GetLeaderboardID(), "board.balance");
}

TEST_F(GuiManagerTest, BonusWinPopupShowsTheWinAndGrowsTo1_2InAQuarterSecond) {
    OpenGui();
    const std::int64_t balance = GLOBAL::totalCredit;
    gui->DisplayTotalWinPopup(2500);
    EXPECT_TRUE(gui->winPopUp->activeSelf());
    EXPECT_EQ(PopupMessage(), "Congratulations!!!\n You Win 2500 Extra Credits");
    EXPECT_EQ(GLOBAL::totalCredit, balance);  // the bonus game has credited it already
    // The first step runs at once: 0.1 + 1.1 * 4/60.
    EXPECT_NEAR(PopupScale(), 0.1f + 1.1f * 4.0f / 60.0f, 1e-5f);
    // Test code runs between frames: the next step comes two frames later, as for a popup
    // opened by a touch in the coming frame.
    h.Step(14);
    // The opening step and thirteen more make fourteen: 0.1 + 1.1 * 56/60 is about 1.127.
    EXPECT_LT(PopupScale(), 1.2f);
    h.Step(1);  // the fifteenth step of 1/60 s reaches the end
    EXPECT_FLOAT_EQ(PopupScale(), 1.2f);
    h.StepSeconds(1.0);
    EXPECT_FALSE(gui->IsRoutineRunning("PlayPopUpAnimation"));
    EXPECT_FLOAT_EQ(PopupScale(), 1.2f);
    EXPECT_EQ(gui->winPopUp->localScale, platform::Vector3::uniform(1.2f));
}

// The growth goes by time, not by frames. A step now covers 4/30 of the way: seven steps reach
// 28/30, a scale of about 1.127, and the eighth would pass the end and is held at 1.2.
TEST_F(GuiManagerTest, PopupTakesAboutEightFramesAtThirtyFramesPerSecond) {
    h.backend().frameTime = 1.0f / 30.0f;
    OpenGui();
    gui->DisplayTotalWinPopup(10);
    h.Step(7);  // seven steps so far
    EXPECT_LT(PopupScale(), 1.2f);
    h.Step(1);
    EXPECT_FLOAT_EQ(PopupScale(), 1.2f);
}

TEST_F(GuiManagerTest, PopupDestroyedWhileGrowingEndsTheAnimation) {
    OpenGui();
    gui->DisplayTotalWinPopup(100);
    h.Step(3);
    h.engine().Destroy(*gui->winPopUp);
    // The engine does not clear this plain pointer, so the test does; the routine must then end
    // rather than touch the popup again.
    gui->winPopUp = nullptr;
    h.Step(3);
    EXPECT_FALSE(gui->IsRoutineRunning("PlayPopUpAnimation"));
}

// This screen has no machine to give the spin back to, and closing must work all the same.
TEST_F(GuiManagerTest, ClosingThePopupWithoutAMachineOnlyHidesIt) {
    OpenGui();
    gui->DisplayTotalWinPopup(100);
    gui->hideBounsPopup();
    EXPECT_FALSE(gui->winPopUp->activeSelf());
}

TEST_F(GuiManagerTest, DoubleUpOpensThePanelAndTakeWinClosesIt) {
    OpenGui();
    gui->OnShowDoubleUpGamePlay();
    EXPECT_TRUE(sound->ClickButton->isPlaying());
    EXPECT_TRUE(gui->doubleUpPanel->activeSelf());
    EXPECT_FALSE(gui->doubleUpButton->activeSelf());

    // Stopped so that the next check hears the click of OnTakeWin() and not the one still playing
    // from before.
    sound->ClickButton->Stop();
    gui->OnTakeWin();
    EXPECT_TRUE(sound->ClickButton->isPlaying());
    EXPECT_FALSE(gui->doubleUpPanel->activeSelf());
}

TEST_F(GuiManagerTest, BackDropsPendingSpinsAndOpensTheMenuOnThemeSelection) {
    h.engine().scenes().Register("MainMenu",
                                 [](platform::Engine& e) { e.CreateObject("StandInMenu"); });
    OpenGui();
    GLOBAL::autoSpin = 7;
    GLOBAL::freeSpin = 3;
    GLOBAL::isFreeSpinRunning = true;
    GLOBAL::chipsInFreeSpin = 900;
    gui->OnBack();
    EXPECT_TRUE(sound->ClickButton->isPlaying());
    EXPECT_EQ(GLOBAL::autoSpin, 0);
    EXPECT_EQ(GLOBAL::freeSpin, 0);
    EXPECT_EQ(h.prefs().GetInt("CurrentPanel"), 1);
    // A free-spin run cut short is paid out on the next visit.
    EXPECT_TRUE(GLOBAL::isFreeSpinRunning);
    EXPECT_EQ(GLOBAL::chipsInFreeSpin, 900);
    // The scene changes in this frame and not inside OnBack(), which is why the sound could still
    // be read above. Tearing down the old screen also clears the instance.
    h.Step();
    EXPECT_EQ(h.engine().activeSceneName(), "MainMenu");
    EXPECT_NE(h.engine().Find("StandInMenu"), nullptr);
    EXPECT_EQ(GuiManager::instance, nullptr);
}

TEST_F(GuiManagerTest, LineListGrowsByTenCopiesPerCall) {
    OpenGui();
    gui->onLine();
    gui->onLine();
    ASSERT_EQ(gui->listClone.size(), 20u);
    EXPECT_EQ(gui->highScoreListAnchor->children().size(), 20u);
    EXPECT_NEAR(gui->scrollArea->contentLength, 4.64f, 1e-4f);
    for (std::size_t i = 0; i < gui->listClone.size(); ++i) {
        SCOPED_TRACE(i);
        platform::SceneObject* copy = gui->listClone[i];
        EXPECT_EQ(copy->parent(), gui->highScoreListAnchor);
        // Each call starts again at the anchor, so copy 10 lies exactly on copy 0, and the rows
        // run from y = 3 down to y = -6.
        EXPECT_EQ(copy->position(),
                  (platform::Vector3{2.0f, 3.0f - static_cast<float>(i % 10), 0.5f}));
    }
    // With the log emptied, the single line below proves that only one of the two overlapping
    // copies got the touch.
    h.log().Clear();
    EXPECT_TRUE(h.Touch(*gui->listClone[10]));  // the front-most copy at the top
    EXPECT_EQ(h.log().lines(), (std::vector<std::string>{"Clicked!!!"}));
}

}  // namespace
}  // namespace controls_test
