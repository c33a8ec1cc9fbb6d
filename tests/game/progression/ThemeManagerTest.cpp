/*
 * Tests the theme selection panel: which themes a level opens, what a touch on each does, and the
 * bonus countdown it displays. An open theme sets selectedTheme, plays the leaving animation and
 * loads the machine half a second later, while a locked one only shows a message. The countdown
 * has its own start in "sysString1", switched on by "StartTimer", and beginning a new period
 * writes the same time to "sysString", which the bonus check reads. Prefs are set before the panel
 * opens, since opening is when they are looked at.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/menus/MenuFixture.h"
#include "game/progression/ThemeManager.h"
#include "game/state/GLOBAL.h"
#include "platform/log/CapturedLog.h"

namespace {

using platform::TimeSpan;

class ThemeManagerTest : public menu_test::MenuFixture {
  protected:
    // A failed ASSERT in this helper ends only the helper, not the test that called it, so the
    // checks after the call still run.
    void OpenThemes() {
        OpenMenu();
        ASSERT_TRUE(h.Touch("PlayButton"));
    }
    float Alpha(int theme) { return h.Object("Theme" + std::to_string(theme)).sprite()->color.a; }
    std::string Timer() { return h.Label("txtBonusTimerMsg"); }
};

TEST_F(ThemeManagerTest, LevelDecidesWhichThemesAreOpen) {
    const struct {
        int level;
        int unlocked;
    } cases[] = {{1, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {99, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        prefs().SetInt("GameLevelForSlot", c.level);
        // Reopens the menu for each case, so the panel looks at the level just stored.
        OpenThemes();
        EXPECT_EQ(h.Object("themeSelection").GetComponent<game::ThemeManager>()->GetUnlockedTheme(),
                  c.unlocked);
        for (int theme = 1; theme <= 3; ++theme) {
            // Themes open in order, so one number describes them all: with 2 unlocked, themes 1
            // and 2 are opaque without a lock, and theme 3 is half transparent with one.
            const bool open = theme <= c.unlocked;
            EXPECT_FLOAT_EQ(Alpha(theme), open ? 1.0f : 0.5f) << "theme " << theme;
            EXPECT_EQ(h.IsActive("Theme" + std::to_string(theme) + "Lock"), !open)
                << "theme " << theme;
        }
        EXPECT_FALSE(h.IsActive("txtUnLockThememsg"));
    }
}

TEST_F(ThemeManagerTest, LockedThemesNameTheirLevelAndStay) {
    prefs().SetInt("GameLevelForSlot", 29);
    OpenThemes();
    ASSERT_TRUE(h.Touch("Theme2"));
    EXPECT_TRUE(h.IsActive("txtUnLockThememsg"));
    EXPECT_EQ(h.Label("txtUnLockThememsg"), "You Need To Reach At 30 Level To UnLock This Theme ");
    ASSERT_TRUE(h.Touch("Theme3"));
    EXPECT_EQ(h.Label("txtUnLockThememsg"), "You Need To Reach At 60 Level To UnLock This Theme ");
    EXPECT_EQ(AnimationState("sceneLeft"), 0);
    // Twice the time an accepted choice needs to change the scene, so a locked theme that started
    // a delayed load would be caught here.
    h.StepSeconds(1.0);
    EXPECT_EQ(h.engine().activeSceneIndex(), 0);
    EXPECT_EQ(game::GLOBAL::selectedTheme, 0);

    // The panel hides the message whenever it opens again.
    h.PressBack();
    ASSERT_TRUE(h.Touch("PlayButton"));
    EXPECT_FALSE(h.IsActive("txtUnLockThememsg"));

    // Brings the message up again, so that choosing the open theme is what hides it.
    ASSERT_TRUE(h.Touch("Theme2"));
    ASSERT_TRUE(h.Touch("Theme1"));
    EXPECT_FALSE(h.IsActive("txtUnLockThememsg"));
    EXPECT_EQ(game::GLOBAL::selectedTheme, 1);
    EXPECT_EQ(AnimationState("sceneLeft"), 1);
    h.StepSeconds(0.5);
    EXPECT_EQ(h.engine().activeSceneIndex(), 1);
}

TEST_F(ThemeManagerTest, UnlockedThemeStartsTheMachineWithIt) {
    const struct {
        int level;
        int theme;
    } cases[] = {{30, 2}, {60, 3}, {60, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " theme " + std::to_string(c.theme));
        prefs().SetInt("GameLevelForSlot", c.level);
        OpenThemes();
        ASSERT_TRUE(h.Touch("Theme" + std::to_string(c.theme)));
        EXPECT_EQ(game::GLOBAL::selectedTheme, c.theme);
        EXPECT_EQ(AnimationState("sceneLeft"), 1);
        EXPECT_EQ(AnimationState("sceneRight"), 1);
        // The load falls on frame 30, half a second after the touch: after 29 frames the menu is
        // still active, and the next step brings scene 1.
        h.Step(29);
        EXPECT_EQ(h.engine().activeSceneIndex(), 0);
        h.Step();
        EXPECT_EQ(h.engine().activeSceneIndex(), 1);
    }
}

TEST_F(ThemeManagerTest, FirstCountdownRunsFromTheFirstOpening) {
    OpenMenu();
    const std::string programStart = prefs().GetString("sysString");
    // Lets ten seconds pass between the menu's start and the panel's opening, so the two period
    // starts differ and the test can tell which one was stored.
    RunSeconds(10.0);
    ASSERT_TRUE(h.Touch("PlayButton"));
    const platform::DateTime opened = now();
    EXPECT_EQ(Timer(), " ") << "blank until the first second has passed";
    EXPECT_EQ(prefs().GetInt("StartTimer"), 1);
    EXPECT_EQ(prefs().GetString("sysString1"), Encoded(opened));
    EXPECT_EQ(prefs().GetString("sysString"), Encoded(opened));
    EXPECT_NE(programStart, Encoded(opened));

    Run(59);
    EXPECT_EQ(Timer(), " ");
    Run(1);
    // The text changes once a second. The first value is 3:59:58, and from there it follows the
    // clock: 57 a second later, and 3:58:57 after another sixty.
    EXPECT_EQ(Timer(), "Bonus Available Till :\n3:59:58");
    RunSeconds(1.0);
    EXPECT_EQ(Timer(), "Bonus Available Till :\n3:59:57");
    RunSeconds(60.0);
    EXPECT_EQ(Timer(), "Bonus Available Till :\n3:58:57");
}

TEST_F(ThemeManagerTest, GivenBonusChangesTheHeading) {
    StorePeriodStart("sysString", now().AddHours(-5.0));
    OpenMenu();
    ASSERT_EQ(prefs().GetInt("IsBonusGiven"), 1);
    ASSERT_TRUE(h.Touch("BonusPopupOk"));
    ASSERT_TRUE(h.Touch("PlayButton"));
    RunSeconds(1.0);
    // Searching backwards from position 0 makes this a test for the beginning of the text, so the
    // time after the heading is left open.
    EXPECT_EQ(Timer().rfind("Next Bonus After :\n", 0), 0u) << Timer();
}

TEST_F(ThemeManagerTest, CountdownRollsOverAtZero) {
    // The countdown's own period started almost four hours ago.
    prefs().SetInt("StartTimer", 1);
    // Now - 4 h + 1 s leaves exactly one second of the period, so sixty frames take the countdown
    // to 0:0:0.
    StorePeriodStart("sysString1", now() - TimeSpan::FromHours(4) + TimeSpan::FromSeconds(1));
    OpenThemes();

    Run(60);
    EXPECT_EQ(Timer(), "Bonus Available Till :\n0:0:0");
    // Both keys take the time of the rollover, which keeps the bonus period in step with the
    // countdown.
    EXPECT_EQ(prefs().GetString("sysString1"), Encoded(now()));
    EXPECT_EQ(prefs().GetString("sysString"), Encoded(now()));
    Run(60);
    EXPECT_EQ(Timer(), "Bonus Available Till :\n3:59:58");
}

TEST_F(ThemeManagerTest, CountdownPastItsEndShowsNegativeComponentsOnce) {
    prefs().SetInt("StartTimer", 1);
    // Five hours old means one hour overdue. One second later the difference is minus one hour and
    // one second, and every component carries its own sign: -1:0:-1. The same tick starts a new
    // period, so the next one shows 3:59:58.
    StorePeriodStart("sysString1", now() - TimeSpan::FromHours(5));
    OpenThemes();
    Run(60);
    EXPECT_EQ(Timer(), "Bonus Available Till :\n-1:0:-1");
    Run(60);
    EXPECT_EQ(Timer(), "Bonus Available Till :\n3:59:58");
}

TEST_F(ThemeManagerTest, UnreadableOrFutureCountdownStartBeginsANewPeriod) {
    const struct {
        const char* what;
        std::string stored;
    } cases[] = {{"garbage", "not a time"},
                 {"empty", ""},
                 {"future", platform::EncodeLocalInstant(now().AddHours(30.0))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so a line about the key must come from the value just stored.
        h.log().Clear();
        prefs().SetInt("StartTimer", 1);
        prefs().SetString("sysString1", c.stored);
        OpenThemes();
        EXPECT_EQ(prefs().GetString("sysString1"), Encoded(now()));
        Run(60);
        EXPECT_EQ(Timer(), "Bonus Available Till :\n3:59:58");
        // The future start is a readable time, so only the other two are expected to be reported
        // as a fault.
        if (std::string(c.what) != "future") {
            EXPECT_TRUE(h.log().contains("sysString1"));
        }
        h.PressBack();
    }
}

TEST_F(ThemeManagerTest, PauseFlushesTheStoreOnlyWhileLessThanAPeriodIsLeft) {
    // SQLite keeps recent writes in a "-wal" file beside the database. Its size tells whether the
    // store was flushed: a missing file and an empty one both count as 0.
    const std::filesystem::path wal = prefs().file().string() + "-wal";
    auto walSize = [&] {
        return std::filesystem::exists(wal) ? std::filesystem::file_size(wal) : 0;
    };

    // A clock that stands still leaves a whole period, 4:0:0, on the countdown.
    OpenMenu();
    ASSERT_TRUE(h.Touch("PlayButton"));
    // Step moves frames but not the clock, unlike Run, so the countdown ticks without losing any
    // time.
    h.Step(61);
    prefs().SetInt("SomethingWritten", 1);
    ASSERT_GT(walSize(), 0u);
    h.backend().InjectPause(true);
    h.Step();
    EXPECT_GT(walSize(), 0u) << "4 hours left: no flush";

    // Once it has moved on, the countdown is below four hours and the store is flushed. The
    // countdown keeps the value of the step before the latest one.
    Run(121);
    // A fresh write, so the log has something to flush. The 121 frames before it span two ticks,
    // which is needed because the value used lags one step behind.
    prefs().SetInt("SomethingWritten", 2);
    // The flush follows the end of a pause here, so both directions of the event reach the same
    // check.
    h.backend().InjectPause(false);
    h.Step();
    EXPECT_EQ(walSize(), 0u);

    // Not on the theme panel: nothing to do.
    h.PressBack();
    prefs().SetInt("SomethingWritten", 3);
    h.backend().InjectPause(true);
    h.Step();
    EXPECT_GT(walSize(), 0u);
}

}  // namespace
