/*
 * Checks how the machine's line, bet and automatic-spin controls turn level, theme and button
 * presses into a selection. Level and theme pick a row of CONSTANT::betList, the kept bet index
 * picks a bet in that row, and the labels show lines x bet = total. The selection lives in GLOBAL,
 * which the tests write directly and the handlers read and change. State needed by the menu's
 * first run therefore has to be set before Open(). Later changes reach the labels through a
 * handler, setProperBetIndex or DisplayBet.
 */
#include "game/controls/MenuController.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/controls/ControlsFixture.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"

namespace controls_test {
namespace {

using game::CONSTANT;
using game::GLOBAL;
using game::MenuController;

class MenuControllerTest : public ControlsFixture {
  protected:
    // Level, theme and bet index are set before the menu is opened because its first run derives
    // the starting bet from them. The line count is no parameter, as that first run sets it to 10.
    void OpenMenu(int level, int theme, int betIndex = 0) {
        SetLevel(level);
        GLOBAL::selectedTheme = theme;
        GLOBAL::selectedbetIndex = betIndex;
        BuildSound();
        BuildMenu();
        Open();
    }
    // Joins the three labels as "lines x bet = total", so one comparison also catches a label that
    // was not refreshed.
    std::string Labels() {
        return menu->lineText->text + " x " + menu->betText->text + " = " +
               menu->totalBetText->text;
    }
};

// Bet row used by each theme for levels in band 0..5 (band 5 holds every level from 75 on).
constexpr std::array<std::array<int, 6>, 3> kRowByThemeAndBand{{
    {0, 1, 1, 1, 1, 1},
    {0, 1, 2, 3, 3, 3},
    {0, 1, 2, 3, 4, 5},
}};

// Pairs a level with its expected band. Bands are 15 levels wide and stop at 5: level 44 gives 44
// / 15 = 2, while level 90 would give 6 and stays at 5.
struct LevelBand {
    int level;
    int band;
};
// Both edges of the bands are listed, with levels beyond the last edge and level 0, which counts
// as band 0.
constexpr LevelBand kLevels[] = {{1, 0},  {14, 0}, {15, 1}, {29, 1},  {30, 2},
                                 {44, 2}, {45, 3}, {59, 3}, {60, 4},  {74, 4},
                                 {75, 5}, {89, 5}, {90, 5}, {120, 5}, {0, 0}};

// The menu is opened once and then asked again after level and theme change, so the row must be
// worked out at the time of the call and not remembered from the first run.
TEST_F(MenuControllerTest, RowAndLimitsFollowLevelAndTheme) {
    OpenMenu(1, 1);
    for (int theme = 1; theme <= 3; ++theme) {
        for (const LevelBand& c : kLevels) {
            SCOPED_TRACE("theme " + std::to_string(theme) + ", level " + std::to_string(c.level));
            SetLevel(c.level);
            GLOBAL::selectedTheme = theme;
            const int row = kRowByThemeAndBand[theme - 1][c.band];
            EXPECT_EQ(menu->getFirstIndex(), row);
            EXPECT_EQ(menu->getMinBetValue(), CONSTANT::betList[row][0]);
            EXPECT_EQ(menu->getMaxBetValue(), CONSTANT::betList[row][5]);
        }
    }
    // The caps of the lower themes, as limits.
    SetLevel(80);
    // Level 80 is band 5, but theme 1 stops at row 1 and theme 2 at row 3, so their limits stay
    // below those of theme 3.
    GLOBAL::selectedTheme = 1;
    EXPECT_EQ(menu->getMinBetValue(), 250);
    EXPECT_EQ(menu->getMaxBetValue(), 2000);
    GLOBAL::selectedTheme = 2;
    EXPECT_EQ(menu->getMinBetValue(), 1500);
    EXPECT_EQ(menu->getMaxBetValue(), 4000);
}

// Up six times walks the row and wraps to its start; down six times walks it back. Levels of 90
// and above keep the top row's bets moving.
TEST_F(MenuControllerTest, BetStepsThroughTheRowAndWraps) {
    OpenMenu(1, 3);
    // Twenty lines make the total at the end of the loop row[0] * 20, for example 100 * 20 = 2000
    // in row 0.
    GLOBAL::selectedLine = 20;
    for (int theme = 1; theme <= 3; ++theme) {
        for (const LevelBand& c : kLevels) {
            SCOPED_TRACE("theme " + std::to_string(theme) + ", level " + std::to_string(c.level));
            SetLevel(c.level);
            GLOBAL::selectedTheme = theme;
            // The walk has to begin at index 0: the first increase then gives row[1] and the sixth
            // wraps to row[0]. The same start makes the first decrease wrap to row[5].
            GLOBAL::selectedbetIndex = 0;
            const auto& row = CONSTANT::betList[kRowByThemeAndBand[theme - 1][c.band]];
            std::vector<int> up;
            for (int i = 0; i < 6; ++i) {
                menu->OnBetIncrease();
                up.push_back(GLOBAL::selectedbet);
            }
            EXPECT_EQ(up, (std::vector<int>{row[1], row[2], row[3], row[4], row[5], row[0]}));
            EXPECT_EQ(GLOBAL::selectedbetIndex, 0);
            std::vector<int> down;
            for (int i = 0; i < 6; ++i) {
                menu->OnBetDecrease();
                down.push_back(GLOBAL::selectedbet);
            }
            EXPECT_EQ(down, (std::vector<int>{row[5], row[4], row[3], row[2], row[1], row[0]}));
            EXPECT_EQ(menu->betText->text, std::to_string(row[0]));
            EXPECT_EQ(menu->totalBetText->text, std::to_string(row[0] * 20));
        }
    }
}

// The line count has no zero and no 21: going up from 20 gives 1, and going down from 1 gives 20.
TEST_F(MenuControllerTest, LinesWrapBetweenOneAndTwenty) {
    OpenMenu(1, 3);
    EXPECT_EQ(GLOBAL::selectedLine, 10);
    for (int i = 0; i < 5; ++i) {
        menu->OnLineIncrease();
    }
    EXPECT_EQ(Labels(), "15 x 100 = 1500");
    // Writing the field directly jumps to the upper edge without ten more presses; the handlers
    // work from the value they find in GLOBAL.
    GLOBAL::selectedLine = 20;
    menu->OnLineIncrease();
    EXPECT_EQ(GLOBAL::selectedLine, 1);
    menu->OnLineDecrease();
    EXPECT_EQ(GLOBAL::selectedLine, 20);
    EXPECT_EQ(Labels(), "20 x 100 = 2000");
    menu->OnLineDecrease();
    EXPECT_EQ(GLOBAL::selectedLine, 19);
}

TEST_F(MenuControllerTest, FirstRunSetsTenLinesAndTheBetOfTheRowAtTheKeptIndex) {
    // Left theme 3 at level 60 with index 3 (4000); back with theme 1: row 1, index 3.
    GLOBAL::selectedLine = 17;
    // The 17 lines left over are replaced by 10, while index 3 is kept. Theme 1 stops at row 1,
    // whose bet at index 3 is 1000, so the total is 10 x 1000 = 10000.
    OpenMenu(60, 1, 3);
    EXPECT_EQ(MenuController::Instance(), menu);
    EXPECT_EQ(Labels(), "10 x 1000 = 10000");
    // The machine music of the theme starts with the controls.
    EXPECT_TRUE(sound->gameplaySound[0]->isPlaying());
}

TEST_F(MenuControllerTest, InstanceIsSetWhenCreatedAndClearedWhenDestroyed) {
    BuildMenu();
    // BuildMenu leaves the root inactive, and the static pointer stays null until activation
    // creates the component.
    EXPECT_EQ(MenuController::insance, nullptr);
    root->SetActive(true);  // created, not yet run
    EXPECT_EQ(MenuController::insance, menu);
    h.engine().Destroy(*root);
    // The pointer is checked after a full frame has followed the destroy call.
    h.Step();
    EXPECT_EQ(MenuController::insance, nullptr);
}

TEST_F(MenuControllerTest, LevelUpMovesTheBetToTheNewRowAtTheSameIndex) {
    OpenMenu(14, 3, 5);
    EXPECT_EQ(Labels(), "10 x 1000 = 10000");
    SetLevel(15);
    // The index is kept and the bet is read again from the new level's row. Index 5 is 1000 in row
    // 0 at level 14 and 2000 in row 1 at level 15, so ten lines go from 10000 to 20000.
    menu->setProperBetIndex();
    EXPECT_EQ(GLOBAL::selectedbetIndex, 5);
    EXPECT_EQ(Labels(), "10 x 2000 = 20000");
}

TEST_F(MenuControllerTest, TotalBetIsBetTimesLines) {
    OpenMenu(80, 3, 5);
    GLOBAL::selectedLine = 20;
    // The line count was written without a handler, so the labels are brought up to date by this
    // call. Theme 3 at level 80 uses row 5, whose bet at index 5 is 8000.
    menu->DisplayBet();
    EXPECT_EQ(Labels(), "20 x 8000 = 160000");
}

// Further options open at levels 15, 45, 60 and 75. Level 30 opens none, so these steps differ
// from the bands of the bet rows.
TEST_F(MenuControllerTest, AutoSpinOptionsOpenWithTheLevel) {
    struct Case {
        int level;
        int open;  // options 0 .. open - 1 touchable
    };
    const Case cases[] = {{1, 1},  {14, 1}, {15, 2}, {44, 2}, {45, 3}, {59, 3},
                          {60, 4}, {74, 4}, {75, 5}, {90, 5}, {120, 5}};
    OpenMenu(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel(c.level);
        // The menu must be closed before each case, because OnAutoSpin leaves the options as they
        // are while it is open and the previous level's state would remain.
        menu->AutoSpinMenu->SetActive(false);
        menu->OnAutoSpin();
        EXPECT_TRUE(menu->AutoSpinMenu->activeSelf());
        for (int k = 0; k < 5; ++k) {
            SCOPED_TRACE("option " + std::to_string(k));
            platform::SceneObject* option = menu->autoSpinOptions[k];
            const bool open = k < c.open;
            EXPECT_EQ(option->collider()->enabled, open);
            // A locked option is dimmed to 0.6 alpha and loses its touch through the disabled
            // collider.
            EXPECT_EQ(option->sprite()->color, platform::Color::white(open ? 1.0f : 0.6f));
            EXPECT_TRUE(option->activeSelf());  // a locked option stays visible
        }
    }
}

TEST_F(MenuControllerTest, AutoSpinWhileTheMenuIsOpenKeepsTheOptionsAsTheyWere) {
    OpenMenu(14, 1);
    // At level 14 this opens the menu with option 0 alone touchable. The second call, at level 75,
    // finds it open and changes nothing, so option 4 unlocks after the menu has been closed and
    // opened again.
    menu->OnAutoSpin();
    SetLevel(75);
    menu->OnAutoSpin();
    EXPECT_TRUE(menu->AutoSpinMenu->activeSelf());
    EXPECT_FALSE(menu->autoSpinOptions[4]->collider()->enabled);
    menu->AutoSpinMenu->SetActive(false);
    menu->OnAutoSpin();
    EXPECT_TRUE(menu->autoSpinOptions[4]->collider()->enabled);
}

TEST_F(MenuControllerTest, ChoosingARunSetsTheCounterHidesTheMenuAndShowsStop) {
    OpenMenu(75, 3);
    struct Case {
        std::function<void()> choose;
        int spins;
    };
    const Case cases[] = {{[this] { menu->onAutoSpin5(); }, 5},
                          {[this] { menu->onAutoSpin10(); }, 10},
                          {[this] { menu->onAutoSpin20(); }, 20},
                          {[this] { menu->onAutoSpin30(); }, 30},
                          {[this] { menu->onAutoSpin50(); }, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spins);
        // The stop button is hidden and the menu opened again for every case; otherwise the
        // previous choice would already have left both in the expected state.
        menu->StopBtn->SetActive(false);
        menu->OnAutoSpin();
        c.choose();
        EXPECT_EQ(GLOBAL::autoSpin, c.spins);
        EXPECT_FALSE(menu->AutoSpinMenu->activeSelf());
        EXPECT_TRUE(menu->StopBtn->activeSelf());
    }
}

TEST_F(MenuControllerTest, ButtonHandlersClickButTheRunChoicesDoNot) {
    OpenMenu(1, 1);
    struct Case {
        const char* name;
        std::function<void()> handler;
        bool clicks;
    };
    const Case cases[] = {{"OnLineIncrease", [this] { menu->OnLineIncrease(); }, true},
                          {"OnLineDecrease", [this] { menu->OnLineDecrease(); }, true},
                          {"OnBetIncrease", [this] { menu->OnBetIncrease(); }, true},
                          {"OnBetDecrease", [this] { menu->OnBetDecrease(); }, true},
                          {"OnAutoSpin", [this] { menu->OnAutoSpin(); }, true},
                          {"onAutoSpin5", [this] { menu->onAutoSpin5(); }, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sound is stopped first so that isPlaying() answers for this handler and not for the
        // click of the case before.
        sound->ClickButton->Stop();
        c.handler();
        EXPECT_EQ(sound->ClickButton->isPlaying(), c.clicks);
    }
}

}  // namespace
}  // namespace controls_test
