/*
 * Tests the bar that fills with paid spins and raises the level when full. The helpers set level,
 * theme and bet index, build the bet controls and the bar, and then drive it through
 * WinningProgress, which adds a share after a delay, and CheckForFilledProgressBar, which pays and
 * empties it. The fill lives in two places, the x scale of ProgressBg and the stored
 * "CurrentDiamondScale", and several tests check that both agree. A full bar waits: the level
 * moves only when the check is called, not when the last share lands.
 */
#include "game/progression/ProgressBar.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/controls/ControlsFixture.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "support/Balance.h"

namespace controls_test {
namespace {

using game::GLOBAL;
using game::ProgressBar;

// 1.3 s, counted from the frame after the test's call (as if a touch in that frame spun).
constexpr int kShareFrames = 79;

class ProgressBarTest : public ControlsFixture {
  protected:
    // The bar with the bet controls beside it (they give the bet row), at a bet index.
    void OpenBar(int level, int theme, int betIndex) {
        SetLevel(level);
        GLOBAL::selectedTheme = theme;
        GLOBAL::selectedbetIndex = betIndex;
        BuildMenu();
        BuildBar();
        Open();
    }
    // Waits out the whole delay, so the share has been added on return. Tests about the delay
    // itself call WinningProgress directly.
    void PaidSpin() {
        bar->WinningProgress();
        h.Step(kShareFrames);
    }
    // Changes only the visible scale. The stored fill keeps its old value until the bar writes it
    // or a test sets it.
    void SetFill(float fill) { bar->ProgressBg->localScale.x = fill; }
};

TEST_F(ProgressBarTest, FirstRunShowsTheStoredFillAndHidesMessageAndEffect) {
    h.prefs().SetFloat("CurrentDiamondScale", 0.36f);
    OpenBar(1, 1, 0);
    EXPECT_EQ(ProgressBar::instance, bar);
    EXPECT_EQ(bar->ProgressBg->localScale, (platform::Vector3{0.36f, 1.0f, 1.0f}));
    EXPECT_FALSE(bar->progressAnimation->activeSelf());
    EXPECT_FALSE(bar->ProgressText->activeSelf());
    EXPECT_FALSE(bar->transperentBg->activeSelf());
}

TEST_F(ProgressBarTest, APaidSpinAddsItsShareAfter1_3Seconds) {
    OpenBar(1, 3, 5);  // the top bet of row 0
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    bar->WinningProgress();
    EXPECT_TRUE(bar->progressAnimation->activeSelf());
    // After 78 frames the fill must still be 0, and the 79th adds 1000 / (25 * 1000) = 0.04 to
    // both the bar and the store.
    h.Step(kShareFrames - 1);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    h.Step(1);
    EXPECT_FLOAT_EQ(Fill(), 0.04f);
    EXPECT_FLOAT_EQ(StoredFill(), 0.04f);
}

TEST_F(ProgressBarTest, ShareIsTheBetOverTwentyFiveTopBetsOfTheRow) {
    struct Case {
        int level;
        int theme;
        int betIndex;
        float share;
    };
    // A share is bet / (25 * top bet of the row). For level 90 in theme 3 the row's top is 8000,
    // so a bet of 3500 gives 3500 / 200000 = 0.0175. The lowest bet at a high level can therefore
    // fill less than the top bet at level 1, which always gives 0.04.
    const Case cases[] = {
        {20, 3, 1, 500.0f / 50000.0f},    // row 1, top 2000: 0.01
        {1, 1, 0, 100.0f / 25000.0f},     // row 0: 1/250
        {50, 1, 5, 2000.0f / 50000.0f},   // theme 1 caps level 50 at row 1
        {80, 2, 0, 1500.0f / 100000.0f},  // theme 2 caps at row 3
        {90, 3, 0, 3500.0f / 200000.0f},  // from level 75 on: row 5
        {120, 3, 5, 8000.0f / 200000.0f},
    };
    OpenBar(1, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", theme " + std::to_string(c.theme));
        SetLevel(c.level);
        GLOBAL::selectedTheme = c.theme;
        GLOBAL::selectedbetIndex = c.betIndex;
        // Level and theme were changed behind the controls' back, so the bet has to be worked out
        // again before the spin. The fill is then zeroed to measure each share alone.
        menu->setProperBetIndex();
        SetFill(0.0f);
        PaidSpin();
        EXPECT_FLOAT_EQ(Fill(), c.share);
    }
}

TEST_F(ProgressBarTest, TwentyFiveTopBetSpinsFillTheBarExactly) {
    OpenBar(1, 3, 5);
    // Repeats the bar's additions in the same precision, to prove that plain summing would not end
    // at 1. The exact comparison after the loop therefore needs the fill to be held at 1.
    float sum = 0.0f;
    for (int spin = 0; spin < 25; ++spin) {
        sum += 1000.0f / 25000.0f;
    }
    ASSERT_GT(sum, 1.0f);  // single precision overshoots to 1.0000001
    for (int spin = 1; spin <= 25; ++spin) {
        PaidSpin();
        // 24 shares make about 0.96, so the bar must not count as full one spin early.
        if (spin == 24) {
            EXPECT_LT(Fill(), 1.0f);
        }
    }
    EXPECT_EQ(bar->ProgressBg->localScale, (platform::Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(StoredFill(), 1.0f);
    EXPECT_EQ(Level(), 1);  // the level rises only when the machine asks
}

TEST_F(ProgressBarTest, OverfullBarIsClampedToOne) {
    OpenBar(1, 3, 5);
    // 0.98 + 0.04 = 1.02, clearly past the end and not just a rounding error.
    SetFill(0.98f);
    PaidSpin();
    EXPECT_EQ(bar->ProgressBg->localScale, (platform::Vector3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Level(), 1);
}

TEST_F(ProgressBarTest, SpinsInQuickSuccessionEachAddTheirShare) {
    OpenBar(1, 3, 5);
    // The second spin starts 30 frames after the first. The first share lands at frame 79 and the
    // second at frame 109, so a new spin neither restarts nor swallows the waiting one.
    bar->WinningProgress();
    h.Step(30);
    bar->WinningProgress();
    h.Step(kShareFrames - 30);
    EXPECT_FLOAT_EQ(Fill(), 0.04f);
    h.Step(30);
    EXPECT_FLOAT_EQ(Fill(), 0.08f);
}

TEST_F(ProgressBarTest, LeavingTheScreenDropsWaitingSharesAndKeepsTheFill) {
    OpenBar(1, 3, 5);
    SetFill(0.5f);
    bar->WinningProgress();
    h.Step(10);
    // Hiding the root stores the current 0.5 and cancels the share that still had 69 frames to
    // wait. The full delay is then stepped to show that nothing arrives late.
    root->SetActive(false);
    EXPECT_FLOAT_EQ(StoredFill(), 0.5f);
    h.Step(kShareFrames);
    EXPECT_FLOAT_EQ(Fill(), 0.5f);
}

TEST_F(ProgressBarTest, BarClosedBeforeItFirstRanKeepsTheStoredFill) {
    h.prefs().SetFloat("CurrentDiamondScale", 0.7f);
    BuildBar();
    root->SetActive(true);  // created with the scene's own scale of 1
    // Closing normally stores the visible fill. Before the first run that is still the scene's 1,
    // and writing it would replace 0.7 with a full bar.
    root->SetActive(false);
    EXPECT_FLOAT_EQ(StoredFill(), 0.7f);
}

TEST_F(ProgressBarTest, FullBarRaisesTheLevelAndPaysTheThemeReward) {
    struct Case {
        int theme;
        int level;
        int reward;
    };
    // Rewards expected per case: theme 2 at level 29 starts with 1000, ends with 1000 + 20000 =
    // 21000, and moves to level 30.
    const Case cases[] = {{1, 3, 10000}, {2, 29, 20000}, {3, 64, 40000}};
    OpenBar(1, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme));
        GLOBAL::selectedTheme = c.theme;
        SetLevel(c.level);
        testing_support::SetBalance(1000);
        SetFill(1.0f);
        // The stored fill is set to full too, so the 0 checked below can come only from the check
        // itself.
        h.prefs().SetFloat("CurrentDiamondScale", 1.0f);

        EXPECT_TRUE(bar->CheckForFilledProgressBar());
        EXPECT_EQ(Level(), c.level + 1);
        EXPECT_EQ(GLOBAL::totalCredit, 1000 + c.reward);
        EXPECT_EQ(GLOBAL::ReadStoredBalance(0), 1000 + c.reward);
        EXPECT_EQ(bar->ProgressBg->localScale, (platform::Vector3{0.0f, 1.0f, 0.0f}));
        EXPECT_FLOAT_EQ(StoredFill(), 0.0f);  // stored with the level and the reward
        EXPECT_TRUE(bar->ProgressText->activeSelf());
        EXPECT_EQ(bar->ProgressText->label()->text,
                  "Congratulation !\n You won \n" + std::to_string(c.reward) +
                      " coins \n now you are on level " + std::to_string(c.level + 1));
        EXPECT_FALSE(bar->transperentBg->activeSelf());
        // Called between frames: the 0 s delay ends in the second frame, as it would in the
        // next frame for a level-up inside a frame.
        h.Step();
        EXPECT_FALSE(bar->transperentBg->activeSelf());
        h.Step();
        EXPECT_TRUE(bar->transperentBg->activeSelf());

        // One touch on the background closes both the background and the message, which leaves the
        // next case a clean start.
        EXPECT_TRUE(h.Touch(*bar->transperentBg));
        EXPECT_FALSE(bar->transperentBg->activeSelf());
        EXPECT_FALSE(bar->ProgressText->activeSelf());
    }
}

// A level stored past the top (2147483647 would overflow at the next level-up) is read as the
// top level; a full bar there pays its reward, and a balance at the top of its range stays there.
TEST_F(ProgressBarTest, AtTheTopLevelAFullBarPaysAndTheLevelStays) {
    const int stored[] = {GLOBAL::MAX_LEVEL, std::numeric_limits<int>::max()};
    OpenBar(1, 3, 0);
    for (const int level : stored) {
        SCOPED_TRACE(level);
        SetLevel(level);
        // Only 5 below the limit, so adding the 40000 reward would overflow. The balance must stop
        // at the largest value, in memory and in the store.
        testing_support::SetBalance(std::numeric_limits<std::int64_t>::max() - 5);
        SetFill(1.0f);
        EXPECT_TRUE(bar->CheckForFilledProgressBar());
        EXPECT_EQ(Level(), GLOBAL::MAX_LEVEL);
        EXPECT_EQ(GLOBAL::totalCredit, std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(GLOBAL::ReadStoredBalance(0), std::numeric_limits<std::int64_t>::max());
        EXPECT_EQ(bar->ProgressText->label()->text,
                  "Congratulation !\n You won \n40000 coins \n now you are on level 9999");
    }
}

TEST_F(ProgressBarTest, BarNotFullChangesNothing) {
    OpenBar(7, 2, 0);
    testing_support::SetBalance(1000);
    // Just under full: the comparison must not round 0.9999 up to a level-up.
    SetFill(0.9999f);
    EXPECT_FALSE(bar->CheckForFilledProgressBar());
    EXPECT_EQ(Level(), 7);
    EXPECT_EQ(GLOBAL::totalCredit, 1000);
    EXPECT_FLOAT_EQ(Fill(), 0.9999f);
    EXPECT_FALSE(bar->ProgressText->activeSelf());
}

TEST_F(ProgressBarTest, LevelUpMovesTheBetAndTheNextShareToTheNewRow) {
    // Level 14 is the last of row 0, so one level-up moves the bet from top 1000 to top 2000 while
    // the index stays 5. The emptied bar then gains 2000 / (25 * 2000) = 0.04. Against the old
    // row's top the share would have been 0.08.
    OpenBar(14, 3, 5);
    ASSERT_EQ(GLOBAL::selectedbet, 1000);
    SetFill(1.0f);
    ASSERT_TRUE(bar->CheckForFilledProgressBar());
    EXPECT_EQ(GLOBAL::selectedbet, 2000);
    EXPECT_EQ(menu->betText->text, "2000");
    PaidSpin();
    EXPECT_FLOAT_EQ(Fill(), 0.04f);
}

TEST_F(ProgressBarTest, MessageIsHiddenWheneverTheBarBecomesActive) {
    OpenBar(1, 1, 0);
    // Turned on by hand, so that the bar's own reactivation is what has to hide it.
    bar->ProgressText->SetActive(true);
    bar->gameObject().SetActive(false);
    bar->gameObject().SetActive(true);
    EXPECT_FALSE(bar->ProgressText->activeSelf());
}

TEST_F(ProgressBarTest, DiamondKeyIsCreatedForTheTheme) {
    OpenBar(1, 2, 0);
    // A missing key is created with 1, and the result is the stored value less one: 1 gives 0 and
    // 4 gives 3. Only the selected theme's key is touched.
    EXPECT_EQ(bar->getCurrentDiamond(), 0);
    EXPECT_EQ(h.prefs().GetInt("CurrentDiamondForTheme2", -1), 1);
    EXPECT_FALSE(h.prefs().HasKey("CurrentDiamondForTheme1"));
    h.prefs().SetInt("CurrentDiamondForTheme2", 4);
    EXPECT_EQ(bar->getCurrentDiamond(), 3);
}

TEST_F(ProgressBarTest, ProgressCountsOnlyInTheThemesOwnLevels) {
    struct Case {
        int theme;
        int level;
        bool counts;
    };
    // The pairs sit on the borders: theme 1 counts up to level 29, theme 2 from 30 to 59, theme 3
    // from 60 to 89. A player at level 30 who goes back to theme 1 gains no progress there.
    const Case cases[] = {{1, 1, true},  {1, 29, true}, {1, 30, false}, {2, 29, false},
                          {2, 30, true}, {2, 59, true}, {3, 59, false}, {3, 60, true},
                          {3, 89, true}, {3, 90, false}};
    OpenBar(1, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE("theme " + std::to_string(c.theme) + ", level " + std::to_string(c.level));
        GLOBAL::selectedTheme = c.theme;
        SetLevel(c.level);
        EXPECT_EQ(bar->checkForProgress(), c.counts);
    }
}

}  // namespace
}  // namespace controls_test
