/*
 * Checks the machine scene as a whole: what it shows when opened, the names and positions of its
 * elements, which object a touch reaches, the pictures per theme, and how reels are laid out and
 * rebuilt. The fixture opens the scene before each test, and Open replaces it where another theme,
 * balance, random script or picture folder is needed. Touches are checked by casting a ray at a
 * screen point and comparing the object hit, so both place and depth count. Spins go through the
 * fixture's scripted grids, which makes their results and the frame at which the controls return
 * predictable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/controls/GuiManager.h"
#include "game/machine/MachineFixture.h"
#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/scenes/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/Balance.h"

namespace {

using namespace machine_testing;

class GameSceneTest : public MachineFixture {};

TEST_F(GameSceneTest, ActivationShowsBalanceWinAndLevelAndOpensTheControls) {
    // The callback stores the level before the scene is activated, because the label is filled
    // during activation.
    Open(1, 123456, kSeed, [](Harness& harness) { harness.prefs().SetInt("GameLevelForSlot", 4); });
    EXPECT_EQ(SlotMachine::instance, &machine());
    EXPECT_EQ(engine().time().targetFrameRate, 60);
    EXPECT_EQ(h->Label("txttotalCredits"), "123456");
    EXPECT_EQ(h->Label("txtTotalWin"), "0");
    EXPECT_EQ(h->Label("txtLevelNumber"), "Level : 4");
    EXPECT_EQ(h->Label("lineText"), "10");
    EXPECT_EQ(h->Label("betText"), "100");
    // Total bet is lines times bet: 10 * 100 = 1000.
    EXPECT_EQ(h->Label("totalBetText"), "1000");
    EXPECT_FALSE(h->IsActive("topCollider"));
    EXPECT_TRUE(machine().IsGameSceneactive);
    EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, 0.0f);
    EXPECT_EQ(h->prefs().GetInt("ChipsSlotEventNumber", -1), -1)
        << "without analytics the band is first recorded when the controls are enabled";
}

TEST_F(GameSceneTest, EveryElementIsNamedAfterItsField) {
    const char* shown[] = {
        "machine",         "buttomBG",       "reel_bg",        "SpinBtn",     "txtTotalWin",
        "txttotalCredits", "txtFreeSpin",    "txtLevelNumber", "lineText",    "betText",
        "totalBetText",    "AutoSpinBtn",    "InfoBtn",        "BackBtn",     "LineIncreaseBtn",
        "LineDecreaseBtn", "BetIncreaseBtn", "BetDecreaseBtn", "ProgressBar", "ProgressBg",
        "LineManager",     "SoundManager",   "MenuController", "GuiManager",  "coinParticles0",
        "coinParticles2",  "allReel0",       "allReel4",       "HistoryBtn"};
    for (const char* name : shown) {
        EXPECT_TRUE(h->IsActive(name)) << name;
    }
    // Finding each element first tells a hidden one from one that was never built.
    const char* hidden[] = {
        "DoubleUpBtn",       "AutoSpinMenu", "StopBtn",          "topCollider",  "ProgressText",
        "transperentBg",     "winPopUp",     "doubleUpPanel",    "GamePlays0",   "GamePlays1",
        "GamePlays2",        "GamePlays3",   "InstructionPanel", "MessagePopup", "freeSpinMoneyWon",
        "progressAnimation", "HistoryPanel"};
    for (const char* name : hidden) {
        EXPECT_NE(h->Find(name), nullptr) << name;
        EXPECT_FALSE(h->IsActive(name)) << name;
    }
    for (int k = 0; k < game::MACHINE_POPUP_COUNT; ++k) {
        // The list entry must be the very object found under the field's name and index, so
        // popups[6] has to be "popups6". Tests and lookups by name depend on that order.
        EXPECT_EQ(machine().popups[static_cast<std::size_t>(k)],
                  h->Find("popups" + std::to_string(k)));
        EXPECT_FALSE(PopupShown(k));
    }
    // Asserted, not just expected, because the loop below indexes the list up to 19.
    ASSERT_EQ(lines().Lines.size(), 20u);
    for (int line = 0; line < 20; ++line) {
        EXPECT_EQ(lines().Lines[static_cast<std::size_t>(line)],
                  h->Find("Lines" + std::to_string(line)));
    }
    EXPECT_EQ(machine().instructionPanel, h->Find("InstructionPanel"));
    ASSERT_EQ(machine().GamePlays.size(), 4u);
    EXPECT_EQ(game::MenuController::insance->autoSpinOptions.size(), 5u);
    EXPECT_EQ(machine().coinParticles.size(), 3u);
    EXPECT_EQ(machine().MenuSpriteList.size(), game::assets::THEMED_BUTTONS.size());
}

// The visible width follows the window's aspect, and a popup's cover grows with its popup: on a
// window far wider than the design a touch at either edge must still land on the cover.
TEST_F(GameSceneTest, EveryCoverReachesTheEdgesOfAWideWindowFromItsFirstFrame) {
    // Five times the design width of 1280, while the height stays the same.
    h->backend().screenWidth = 6400;  // 128 scene units across
    h->Step();
    // Casts at four points one pixel inside the corners and asks for the cover itself. An object
    // lying in front of it at a corner fails the check just as a cover that is too small does.
    const auto coversTheEdges = [this](const platform::SceneObject& cover) {
        const float w = static_cast<float>(engine().camera().screenWidth());
        const float t = static_cast<float>(engine().camera().screenHeight());
        for (const platform::Vector2 point :
             {platform::Vector2{1.0f, 1.0f}, platform::Vector2{w - 1.0f, t - 1.0f},
              platform::Vector2{1.0f, t - 1.0f}, platform::Vector2{w - 1.0f, 1.0f}}) {
            if (engine().Raycast(point) != &cover) {
                return false;
            }
        }
        return true;
    };

    game::GuiManager::instance->DisplayTotalWinPopup(0);
    h->Step();
    // The popup is still below half its size here, so a cover that merely scaled with it would be
    // far too narrow. Checking again after half a second covers the grown state, where the cover
    // must still fit.
    EXPECT_LT(h->Object("winPopUp").localScale.x, 0.5f) << "still growing";
    EXPECT_TRUE(coversTheEdges(h->Object("winPopUpCover")));
    h->StepSeconds(0.5);
    EXPECT_TRUE(coversTheEdges(h->Object("winPopUpCover")));
    h->Object("winPopUp").SetActive(false);

    for (const char* name :
         {"popups6Cover", "transperentBg", "topCollider", "doubleUpCover", "doubleUpWinPopUpCover",
          "GamePlays0Cover", "GamePlays1Cover", "GamePlays2Cover", "GamePlays3Cover",
          "InstructionBlocker", "HistoryBlocker", "MessagePopupBlocker"}) {
        SCOPED_TRACE(name);
        platform::SceneObject& cover = h->Object(name);
        // A cover can be hit only if all its parents are active as well. The chain is switched on
        // from the cover up to the root, with each old state remembered and put back, so that one
        // cover does not lie over the next.
        std::vector<std::pair<platform::SceneObject*, bool>> shown;
        for (platform::SceneObject* o = &cover; o != nullptr; o = o->parent()) {
            shown.emplace_back(o, o->activeSelf());
            o->SetActive(true);
        }
        // A single step must be enough for the cover to reach its full size.
        h->Step();
        EXPECT_TRUE(coversTheEdges(cover));
        for (const auto& [object, active] : shown) {
            object->SetActive(active);
        }
    }
}

TEST_F(GameSceneTest, ReelsStandFiveAcrossWithRowsBehindTheWindowAndTheEntrySlotHidden) {
    for (int i = 0; i < 5; ++i) {
        const game::Reel* reel = machine().ReelAt(i);
        ASSERT_NE(reel, nullptr);
        // Reel numbers count from 1 while the index counts from 0, so index 0 is reel 1.
        EXPECT_EQ(reel->currentReelNumber, i + 1);
        // Each reel is 0.05 faster than the one to its left, from 0.7 to 0.9, and they stand 3
        // units apart from x = -6 to x = 6.
        EXPECT_FLOAT_EQ(reel->reelSpeed, 0.7f + 0.05f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(reel->gameObject().position().x, -6.0f + 3.0f * static_cast<float>(i));
        ASSERT_EQ(reel->objectList.size(), 4u);
        // First layout: top-down in list order, entry 0 in the entry slot.
        const float rows[] = {5.7f, 3.0f, 0.3f, -2.4f};
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(reel->objectList[k]->position().y, rows[k], 1e-4);
        }
    }
    // The window (142..548 px from the top) holds the three rows of 2.6-unit symbols; the
    // entry slot lies wholly above it, under the opaque frame.
    const float windowTop = (360.0f - game::assets::REEL_WINDOW_TOP) / 50.0f;
    const float windowBottom = (360.0f - game::assets::REEL_WINDOW_BOTTOM) / 50.0f;
    // With a half height of 1.3 the margins are narrow: the top row ends at 4.3 under 4.36, the
    // bottom row at -3.7 above -3.76, and the entry slot begins at 4.4. A small change to row
    // spacing or symbol size breaks one of the three.
    EXPECT_LE(3.0f + 1.3f, windowTop);
    EXPECT_GE(-2.4f - 1.3f, windowBottom);
    EXPECT_GE(5.7f - 1.3f, windowTop);
    const auto* frame = h->Object("machine").sprite();
    const auto* symbol = machine().ReelAt(0)->objectList[0]->sprite();
    // Drawing order is background, symbols, frame. If the frame were not on top, the entry slot's
    // symbol would show above the window.
    EXPECT_GT(frame->sortingOrder, symbol->sortingOrder);
    EXPECT_LT(h->Object("reel_bg").sprite()->sortingOrder, symbol->sortingOrder);
}

TEST_F(GameSceneTest, EveryControlCanBeTouchedWhereItStands) {
    const char* controls[] = {"SpinBtn",         "AutoSpinBtn",    "InfoBtn",
                              "BackBtn",         "HistoryBtn",     "LineIncreaseBtn",
                              "LineDecreaseBtn", "BetIncreaseBtn", "BetDecreaseBtn"};
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        Open();
        platform::SceneObject& control = h->Object(name);
        const auto centre = engine().camera().WorldToScreenPoint(control.position());
        // Comparing addresses proves that nothing else lies over the control's centre.
        EXPECT_EQ(engine().Raycast({centre.x, centre.y}), &control);
        EXPECT_TRUE(centre.x > 0 && centre.x < 1280 && centre.y > 0 && centre.y < 720);
    }
    Open();
    ASSERT_TRUE(h->Touch("LineIncreaseBtn"));
    EXPECT_EQ(h->Label("lineText"), "11");
    ASSERT_TRUE(h->Touch("BetIncreaseBtn"));
    EXPECT_EQ(h->Label("betText"), "150");
    // Both increases count: 11 lines * 150 = 1650.
    EXPECT_EQ(h->Label("totalBetText"), "1650");
    // At level 1 only the first choice is open; the others stay visible, the menu takes their
    // touches.
    ASSERT_TRUE(h->Touch("AutoSpinBtn"));
    for (int k = 0; k < 5; ++k) {
        platform::SceneObject& option = h->Object("autoSpinOptions" + std::to_string(k));
        const auto centre = engine().camera().WorldToScreenPoint(option.position());
        // A closed choice keeps its picture but gives up its touch, so a ray at its centre finds
        // the menu behind it. The touch then does not fall through to the machine.
        EXPECT_EQ(engine().Raycast({centre.x, centre.y}),
                  k == 0 ? &option : &h->Object("AutoSpinMenu"))
            << k;
    }
}

TEST_F(GameSceneTest, TheControlsGoFadedAndUntouchableWhileTheReelsTurn) {
    Bet(10, 100);
    // A copy of the list, so adding the spin button leaves the controller's own list at eight
    // entries.
    std::vector<platform::SceneObject*> controls = game::MenuController::insance->menuButtons;
    controls.push_back(machine().SpinBtn);
    ASSERT_EQ(controls.size(), 9u);
    PressSpin(Losing());
    for (platform::SceneObject* control : controls) {
        // Both signs of a locked control are checked: the disabled collider refuses the touch, and
        // the alpha of 0.6 shows the player why.
        EXPECT_FALSE(control->collider()->enabled) << control->name();
        EXPECT_FLOAT_EQ(control->sprite()->color.a, 0.6f) << control->name();
    }
    EXPECT_FALSE(h->Touch("InfoBtn"));
    EXPECT_FALSE(h->IsActive("InstructionPanel"));
    // Runs on until the grid is in place, when the controls must be back at full white with their
    // colliders on.
    RunToFrame(kGridFrame);
    for (platform::SceneObject* control : controls) {
        EXPECT_TRUE(control->collider()->enabled) << control->name();
        EXPECT_EQ(control->sprite()->color, platform::Color::white(1.0f)) << control->name();
    }
    // Band 1, which the table in the next test gives for 99999, has been recorded by the time the
    // controls return.
    EXPECT_EQ(h->prefs().GetInt("ChipsSlotEventNumber", -1), 1);
}

TEST_F(GameSceneTest, BalanceBandsAreRecordedWhenTheControlsComeBack) {
    // Pairs on both sides of each border: 99999 is band 1 and 100000 is band 2. Negative balances
    // and those from 500000000 on give 0. The entry of 4000000000 does not fit in 32 bits, so the
    // balance must not be narrowed on the way.
    const std::pair<std::int64_t, int> bands[] = {{0, 1},         {99999, 1},      {100000, 2},
                                                  {999999, 2},    {1000000, 3},    {10000000, 4},
                                                  {99999999, 4},  {100000000, 5},  {499999999, 5},
                                                  {500000000, 0}, {4000000000, 0}, {-1, 0}};
    for (auto [balance, band] : bands) {
        SCOPED_TRACE("balance " + std::to_string(balance));
        testing_support::SetBalance(balance);
        // Calculating only returns the band. Recording it is left to enableSpinBtn, so the two are
        // checked separately.
        EXPECT_EQ(machine().calculateGoogleAnalyticsEvent(), band);
        machine().enableSpinBtn();
        EXPECT_EQ(GLOBAL::getChipsSlotEventNumber(), band);
    }
}

TEST_F(GameSceneTest, TheScreenFollowsTheThemeByPictureName) {
    testing_support::TempDir assets;
    // Themes 1 and 2 have the frame, bar and spin button; theme 3 lacks its spin button.
    for (int theme = 1; theme <= 3; ++theme) {
        // The scene asks for pictures by folder and name without the extension, so these files
        // must sit exactly where the paths below point.
        const auto folder = assets.path() / ("Theme" + std::to_string(theme));
        testing_support::WritePng(folder / "machine.png", 1280, 720);
        testing_support::WritePng(folder / "bottom_bg.png", 1280, 150);
        if (theme != 3) {
            testing_support::WritePng(folder / "Buttons" / "spin.png", 150, 150);
        }
    }
    for (int theme = 1; theme <= 3; ++theme) {
        SCOPED_TRACE("theme " + std::to_string(theme));
        Open(theme, 100000, kSeed, {}, Harness::Options{.assetRoot = assets.path()});
        const std::string folder = "Theme" + std::to_string(theme) + "/";
        // Asserted, because the next line reads through the pointer.
        ASSERT_NE(h->Object("machine").sprite()->sprite, nullptr);
        EXPECT_EQ(h->Object("machine").sprite()->sprite->path, folder + "machine");
        EXPECT_EQ(h->Object("buttomBG").sprite()->sprite->path, folder + "bottom_bg");
        const auto& spin = h->Object("SpinBtn").sprite()->sprite;
        if (theme == 3) {
            EXPECT_EQ(spin, nullptr) << "a missing picture leaves no sprite";
        } else {
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->path, folder + "Buttons/spin");
        }
        // None of the three folders holds a picture for this button, so it has no sprite in any
        // theme.
        EXPECT_EQ(h->Object("AutoSpinBtn").sprite()->sprite, nullptr);
    }
}

TEST_F(GameSceneTest, TheFirstLayoutTakesFourScriptedDrawsPerReelTopDown) {
    // Reel 1 refuses a WILD, reel 2 takes one; every reel draws its four symbols in turn.
    const int kinds[5][4] = {
        {4, 8, 11, 0}, {9, 10, 5, 1}, {0, 1, 2, 3}, {7, 7, 7, 7}, {3, 10, 2, 6}};
    Open(1, 100000, kSeed, [&](Harness& harness) {
        // Queued first, so it is reel 1's first draw. It is refused, and the pair for kind 4 takes
        // its place.
        harness.random().Push({3, 9});  // a WILD on reel 1 is drawn again
        for (const auto& reel : kinds) {
            for (int kind : reel) {
                // Each symbol uses two numbers: 0 or 3 first, depending on whether the kind is
                // below 9, and then the kind itself. Kind 9 is the WILD, which reel 2 accepts as
                // its first symbol.
                harness.random().Push({kind < 9 ? 0 : 3, kind});
            }
        }
    });
    // 20 symbols and one refused draw make 21 pairs, or 42 numbers. None may be left over, and a
    // shift by one pair would also show up as wrong kinds below.
    EXPECT_EQ(h->random().remaining(), 0u);
    for (int reel = 0; reel < 5; ++reel) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(machine()
                          .ReelAt(reel)
                          ->objectList[static_cast<std::size_t>(k)]
                          ->GetComponent<game::ReelObject>()
                          ->objectType,
                      kinds[reel][k])
                << "reel " << reel + 1 << " entry " << k;
        }
    }
}

TEST_F(GameSceneTest, ReEnteringTheMachineBuildsFreshReelsAndShowsTheStoredBalance) {
    Bet(10, 100);
    SpinAndEvaluate(OnPayline(0, {8, 8, 8, 8, 8}));
    // Read after the spin has been evaluated and before leaving, so it is the amount the
    // re-entered scene has to display.
    const std::int64_t stored = Stored();
    h->StepSeconds(4.0);
    h->PressBack();
    ASSERT_EQ(engine().activeSceneIndex(), 0);
    // A different theme is chosen before loading, so the scene cannot simply be the old one shown
    // again.
    GLOBAL::selectedTheme = 2;
    h->LoadScene(game::GAME_SCENE);
    h->Step();
    ASSERT_NE(SlotMachine::instance, nullptr);
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(stored));
    EXPECT_EQ(h->Label("txtTotalWin"), "0");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(machine().ReelAt(i)->objectList.size(), 4u);
    }
    // The win before leaving must not carry a double-up offer over into the new scene.
    EXPECT_FALSE(machine().isDoubleUpActivated);
    EXPECT_FALSE(h->IsActive("DoubleUpBtn"));
}

TEST_F(GameSceneTest, ActivatingTheMachineAgainInTheSameSceneRebuildsTheStrips) {
    platform::SceneObject& frame = h->Object("machine");
    frame.SetActive(false);
    EXPECT_FALSE(machine().IsGameSceneactive);
    frame.SetActive(true);
    h->Step();
    for (int i = 0; i < 5; ++i) {
        const game::Reel* reel = machine().ReelAt(i);
        EXPECT_EQ(reel->objectList.size(), 4u);
        // The list alone would not reveal old symbols left behind. Counting the children as well
        // shows that the former strip is gone: 4 and not 8.
        EXPECT_EQ(reel->gameObject().children().size(), 4u);
    }
    Bet(10, 100);
    // A full spin on the rebuilt strips shows that they work and that the spin button comes back.
    SpinAndEvaluate(Losing());
    EXPECT_TRUE(SpinTouchable());
}

TEST_F(GameSceneTest, TheCrestLightFlashes) {
    platform::SceneObject& light = h->Object("BlinkLineEffect");
    // Samples the alpha every 12 frames and compares it with the sample before, not with a fixed
    // value, so the test does not depend on the phase of the flashing.
    float last = light.sprite()->color.a;
    int changes = 0;
    for (int step = 0; step < 10; ++step) {
        h->Step(12);
        changes += light.sprite()->color.a != last ? 1 : 0;
        last = light.sprite()->color.a;
    }
    // Ten comparisons are made, and one of them may find the same alpha twice.
    EXPECT_GE(changes, 9);
}

}  // namespace
