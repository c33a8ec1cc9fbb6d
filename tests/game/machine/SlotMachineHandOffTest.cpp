// The overlays the machine hands a spin to and takes it back from: the double-up game (after a
// win) and the theme's bonus game (after three bonus symbols).
#include <gtest/gtest.h>

#include <algorithm>

#include "game/machine/MachineFixture.h"
#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/CapturedLog.h"
#include "platform/settings/Settings.h"

namespace {

using namespace machine_testing;

constexpr int S = CONSTANT::SCATTER;
constexpr int B = CONSTANT::BONUS;

// Stands in for the double-up game: it marks the machine as gambled when it opens and, touched,
// hands back through the next-step decision, as that game does when the player leaves it.
class DoubleUpStandIn : public platform::Component {
  public:
    void OnEnable() override { SlotMachine::instance->isDoubleUpActivated = true; }
    void Leave() {
        gameObject().SetActive(false);
        SlotMachine::instance->IsGameSceneactive = true;
        SlotMachine::instance->CheckForNextSpin();
    }
};

// Stands in for a bonus game: a second after it opens it credits its win, stores it, closes and
// announces the win through the game-screen controls, as the bonus games do.
class BonusGameStandIn : public platform::Component {
  public:
    static constexpr int kWin = 2500;
    void OnEnable() override { StartCoroutine("Play", Play()); }
    platform::TimedRoutine Play() {
        co_await platform::WaitForSeconds{1.0f};
        GLOBAL::ChangeCredit(kWin, game::LedgerReason::BonusGamePaid);
        game::GuiManager::instance->StoreGameMoney();
        game::GuiManager::instance->DisplayTotalWinPopup(kWin);
        gameObject().SetActive(false);
    }
};

class SlotMachineHandOffTest : public MachineFixture {
  protected:
    DoubleUpStandIn* doubleUp = nullptr;

    void InstallDoubleUp() {
        platform::SceneObject& panel = engine().CreateObject("DoubleUpStandIn");
        panel.SetActive(false);
        doubleUp = &panel.AddComponent<DoubleUpStandIn>();
        panel.AddCollider({40.0f, 20.0f, 1.0f});
        DoubleUpStandIn* game = doubleUp;
        panel.AddButton([game] { game->Leave(); });
        game::GuiManager::instance->doubleUpPanel = &panel;
    }
    void InstallBonusGame() {
        platform::SceneObject& panel = engine().CreateObject("BonusGameStandIn");
        panel.SetActive(false);
        panel.AddComponent<BonusGameStandIn>();
        machine().GamePlays[0] = &panel;
    }
    bool AnyCoinShower() {
        return std::any_of(machine().coinParticles.begin(), machine().coinParticles.end(),
                           [](auto* shower) { return shower->isPlaying(); });
    }
};

const RiggedGrid kMegaWin = RiggedGrid::Visible({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});

TEST_F(SlotMachineHandOffTest, OpeningTheDoubleUpDuringAWinPopupLeavesTheMachineReadyToGoOn) {
    InstallDoubleUp();
    Bet(20, 100);
    SpinAndEvaluate(kMegaWin);
    ASSERT_EQ(ShownPopup(), 2);
    RunToFrame(kGridFrame + 30);
    ASSERT_TRUE(AnyCoinShower());
    ASSERT_TRUE(h->Touch("DoubleUpBtn"));

    EXPECT_TRUE(h->IsActive("DoubleUpStandIn"));
    EXPECT_FALSE(h->IsActive("DoubleUpBtn"));
    EXPECT_EQ(ShownPopup(), -1) << "the stopped popup routine can no longer close it";
    EXPECT_FALSE(AnyCoinShower());
    EXPECT_FALSE(machine().popupAnimated());
    EXPECT_EQ(h->Label("txtTotalWin"), "60000") << "the count-up was cut short";
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(100000 - 2000 + 60000));
    // The next-step call that was pending when the game opened never fires behind it.
    h->StepSeconds(10.0);
    EXPECT_FALSE(SpinTouchable());
    EXPECT_FALSE(machine().IsGameSceneactive);
    h->PressBack();
    EXPECT_EQ(engine().activeSceneIndex(), 1);

    ASSERT_TRUE(h->Touch("DoubleUpStandIn"));
    EXPECT_TRUE(SpinTouchable());
    EXPECT_TRUE(machine().IsGameSceneactive);
    EXPECT_FALSE(h->IsActive("DoubleUpBtn")) << "one gamble per win";
    SpinAndEvaluate(Losing());
    EXPECT_TRUE(SpinTouchable());
}

TEST_F(SlotMachineHandOffTest, AnAutomaticRunWaitsWhileTheDoubleUpIsOpenAndGoesOnAfterIt) {
    InstallDoubleUp();
    Bet(20, 100);
    GLOBAL::autoSpin = 3;
    SpinAndEvaluate(kMegaWin);
    RunToFrame(kGridFrame + 60);
    ASSERT_TRUE(h->Touch("DoubleUpBtn"));
    for (int n = 0; n < 15 * 60; ++n) {
        h->Step();
        ASSERT_FALSE(SpinStarting()) << "an automatic spin started behind the double-up game";
    }
    ASSERT_TRUE(h->Touch("DoubleUpStandIn"));
    EXPECT_TRUE(h->IsActive("StopBtn"));
    // The win is no longer shown in a popup: 3 + 1 s.
    EXPECT_EQ(FramesToNextSpin(), 240);
    EXPECT_EQ(GLOBAL::autoSpin, 1);
}

TEST_F(SlotMachineHandOffTest, BonusSymbolsOpenTheBonusGameWhichHandsBackThroughTheWinPopup) {
    InstallBonusGame();
    Bet(1, 100);
    RiggedGrid grid = OnPayline(0, {4, 4, 4, 1, 2});
    grid.cells[1][1] = B;
    grid.cells[2][2] = B;
    grid.cells[1][4] = B;
    grid.cells[2][0] = S;
    grid.cells[1][2] = S;
    grid.cells[2][3] = S;
    SpinAndEvaluate(grid);

    // The bonus comes first: nothing else of this spin is evaluated yet.
    EXPECT_TRUE(PopupShown(1));
    EXPECT_TRUE(machine().bonusActive());
    EXPECT_EQ(GLOBAL::freeSpin, 0);
    EXPECT_TRUE(lines().tmpLineNo.empty());
    platform::SceneObject* bonus = machine().ReelAt(1)->objectList[1];
    EXPECT_TRUE(bonus->animation()->enabled);
    EXPECT_EQ(Stored(), 100000 - 100);

    RunToFrame(kGridFrame + 179);
    EXPECT_FALSE(h->IsActive("BonusGameStandIn"));
    RunToFrame(kGridFrame + 180);
    EXPECT_TRUE(h->IsActive("BonusGameStandIn"));
    EXPECT_FALSE(machine().IsGameSceneactive);
    h->PressBack();
    EXPECT_EQ(engine().activeSceneIndex(), 1);

    RunToFrame(kGridFrame + 240);
    EXPECT_FALSE(h->IsActive("BonusGameStandIn"));
    ASSERT_TRUE(h->IsActive("winPopUp"));
    EXPECT_EQ(h->Label("txtMessage"), "Congratulations!!!\n You Win 2500 Extra Credits");
    EXPECT_EQ(Stored(), 100000 - 100 + 2500);
    EXPECT_FALSE(SpinTouchable()) << "the bonus popup closing must not give the button back";
    h->StepSeconds(5.0);
    EXPECT_TRUE(h->IsActive("winPopUp"));

    ASSERT_TRUE(h->Touch("hideBounsPopup"));
    EXPECT_FALSE(h->IsActive("winPopUp"));
    EXPECT_FALSE(machine().bonusActive());
    // Now the scatters award their free spins, before the payline pays into the run.
    EXPECT_EQ(GLOBAL::freeSpin, 5);
    EXPECT_TRUE(PopupShown(0));
    EXPECT_EQ(GLOBAL::chipsInFreeSpin, 15 * 100);
    EXPECT_EQ(lines().tmpLineNo, (std::vector<int>{0}));
    EXPECT_EQ(Stored(), 100000 - 100 + 2500);
    EXPECT_EQ(FramesToNextSpin(), 180 + 300) << "the free-spin run begins";
}

TEST_F(SlotMachineHandOffTest, EachThemeOpensItsBonusPanelWhichHandsBackOnTheBackKey) {
    // Theme 1 pick-the-card, theme 2 egg pick, theme 3 number spin; then theme 1 set to open
    // odd-or-even through the settings.
    struct Case {
        int theme;
        const char* setting;
        int panel;
    };
    const Case cases[] = {{1, nullptr, 0}, {2, nullptr, 1}, {3, nullptr, 3}, {1, "odd_or_even", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme));
        Open(c.theme, 100000, kSeed, [&c](Harness& harness) {
            if (c.setting != nullptr) {
                harness.settings().Set("bonus.theme1", c.setting);
            }
        });
        ASSERT_EQ(machine().GamePlays.size(), 4u);
        Bet(1, 100);
        RiggedGrid grid = OnPayline(0, {0, 0, 0, 0, 0});
        grid.cells[1][0] = B;
        grid.cells[1][1] = B;
        grid.cells[1][2] = B;
        SpinAndEvaluate(grid);
        RunToFrame(kGridFrame + 180);
        const std::string panel = "GamePlays" + std::to_string(c.panel);
        ASSERT_TRUE(h->IsActive(panel));
        for (int other = 0; other < 4; ++other) {
            if (other != c.panel) {
                EXPECT_FALSE(h->IsActive("GamePlays" + std::to_string(other)));
            }
        }
        // Left with the back key, which pays nothing this early, then the win popup if the
        // game has one.
        h->PressBack();
        if (h->IsActive("winPopUp")) {
            ASSERT_TRUE(h->Touch("hideBounsPopup"));
        }
        // Odd-or-even shows its result first.
        RunUntil([this, &panel] { return !h->IsActive(panel); }, 3.0);
        EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, 3000.0f);
        EXPECT_EQ(Stored(), 100000 - 100 + 3000);
        // The bonus popup is still closing; when it has, the spin button is back.
        RunUntil([this] { return SpinTouchable(); }, 0.5);
    }
}

TEST_F(SlotMachineHandOffTest, AnUnknownBonusGameInTheSettingsIsLoggedAndTheThemeKeepsItsOwn) {
    Open(2, 100000, kSeed,
         [](Harness& harness) { harness.settings().Set("bonus.theme3", "slot_race"); });
    EXPECT_EQ(machine().bonusGameOfTheme, (game::BonusGameChoice{0, 1, 3}));
    EXPECT_TRUE(h->log().contains("'bonus.theme3' the value 'slot_race'"));
}

// The back key right after a bonus game, while the free spins that same spin awarded are still
// to come, must not leave the machine (and so drop them).
TEST_F(SlotMachineHandOffTest, TheBackKeyRightAfterABonusGameKeepsTheFreeSpinsItsSpinAwarded) {
    Bet(1, 100);
    RiggedGrid grid = OnPayline(0, {4, 4, 4, 1, 2});
    grid.cells[1][1] = B;
    grid.cells[2][2] = B;
    grid.cells[1][4] = B;
    grid.cells[2][0] = S;
    grid.cells[1][2] = S;
    grid.cells[2][3] = S;
    SpinAndEvaluate(grid);
    RunToFrame(kGridFrame + 180);
    h->PressBack();  // the pick-the-card game, left at once: no bonus, its popup
    ASSERT_TRUE(h->Touch("hideBounsPopup"));
    ASSERT_EQ(GLOBAL::freeSpin, 5);
    for (int n = 0; n < 60; ++n) {
        h->PressBack();
        ASSERT_EQ(engine().activeSceneIndex(), 1) << "left the machine " << n << " frames in";
    }
    FramesToNextSpin();
    EXPECT_EQ(GLOBAL::freeSpin, 4);
    EXPECT_EQ(engine().activeSceneIndex(), 1);
}

// The bonus popup is still closing when a quick hand-back opens the win popup: the bonus popup's
// end gives the spin button back while the win popup runs on. A spin started then must keep its
// button to itself until it is over.
TEST_F(SlotMachineHandOffTest, ASpinStartedWhileThePopupsOfAQuickBonusOverlapIsNotCutIn) {
    Bet(1, 100);
    RiggedGrid grid = OnPayline(0, {7, 7, 7, 0, 1});  // 50 bets: popup 5
    grid.cells[1][0] = B;
    grid.cells[1][1] = B;
    grid.cells[1][2] = B;
    SpinAndEvaluate(grid);
    RunToFrame(kGridFrame + 180);
    h->PressBack();  // the pick-the-card game, left at once: no bonus, its popup
    ASSERT_TRUE(h->Touch("hideBounsPopup"));
    EXPECT_TRUE(PopupShown(1));
    EXPECT_TRUE(PopupShown(5));
    RunUntil([this] { return SpinTouchable(); }, 1.0);
    EXPECT_TRUE(PopupShown(5)) << "the win popup still runs";
    PressSpin(Losing());
    EXPECT_FALSE(PopupShown(5)) << "a new spin ends the last one's popups";
    for (int n = 1; n < kGridFrame; ++n) {
        h->Step();
        ASSERT_FALSE(SpinTouchable()) << "the spin button came back " << n << " frames in";
    }
    h->Step();
    EXPECT_TRUE(SpinTouchable());
    EXPECT_EQ(Stored(), 100000 - 100 + 5000 - 100);
    h->StepSeconds(10.0);
    EXPECT_TRUE(SpinTouchable());
}

}  // namespace
