/*
 * Covers the timed bonus that is checked when the menu first opens in a run. A test writes the
 * period start ("sysString") and the given flag ("IsBonusGiven") to the prefs before opening the
 * menu, then reads back the balance, the popup and the same two keys. Starts two hours old begin a
 * new period without a bonus, starts five hours old pay once if the flag is 0, and unreadable or
 * future starts count as a new period. The order matters: prefs written after the menu has opened
 * come too late for the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/menus/MenuFixture.h"
#include "game/progression/BonusManager.h"
#include "game/state/GLOBAL.h"
#include "platform/log/CapturedLog.h"

namespace {

using game::BonusManager;
using platform::TimeSpan;

class BonusManagerTest : public menu_test::MenuFixture {
  protected:
    // Dereferences the static instance, so it may be used only after a menu has been opened.
    BonusManager& bonus() { return *BonusManager::instance; }
    // A start of the bonus period `hours` before now, with the given "IsBonusGiven".
    void PeriodStartedHoursAgo(double hours, int given) {
        // The sign is turned round: 5.0 stores a start five hours ago, while -30.0 stores one
        // thirty hours ahead.
        StorePeriodStart("sysString", now().AddHours(-hours));
        prefs().SetInt("IsBonusGiven", given);
    }
    // The fallback of -1 for the flag and for the balance tells a missing entry from a stored 0,
    // so the manager must really have written them.
    void ExpectNewPeriodWithoutBonus(std::int64_t balanceBefore) {
        EXPECT_EQ(prefs().GetInt("IsBonusGiven", -1), 0);
        EXPECT_EQ(prefs().GetString("sysString"), Encoded(now()));
        EXPECT_TRUE(bonus().showLable);
        EXPECT_FALSE(h.IsActive("popupObject"));
        EXPECT_EQ(game::GLOBAL::ReadStoredBalance(-1), balanceBefore);
    }
};

TEST_F(BonusManagerTest, FirstStartBeginsAPeriodWithoutBonus) {
    OpenMenu();
    ASSERT_NE(BonusManager::instance, nullptr);
    EXPECT_TRUE(h.Object("BonusManagerObject").survivesSceneLoad());
    ExpectNewPeriodWithoutBonus(100000);
    EXPECT_FALSE(h.log().contains("Timed bonus")) << "a first start is no fault";
}

TEST_F(BonusManagerTest, StartWithinThePeriodStartsItAgain) {
    // The flag starts at 1 here, so the 0 expected afterwards shows that the new period also
    // resets it.
    PeriodStartedHoursAgo(2.0, 1);
    OpenMenu();
    ExpectNewPeriodWithoutBonus(100000);
}

TEST_F(BonusManagerTest, StartAfterThePeriodGrantsTheLevelsBonusOnce) {
    prefs().SetInt("GameLevelForSlot", 20);
    prefs().SetInt("GameMoneyForSlot", 5000);
    PeriodStartedHoursAgo(5.0, 0);
    // Kept from before the menu opens, to show below that paying the bonus leaves the period start
    // as it was.
    const std::string periodStart = prefs().GetString("sysString");
    OpenMenu();

    // Level 20 earns 20000, and 5000 + 20000 = 25000. The stored balance and the one in memory
    // must agree.
    EXPECT_EQ(prefs().GetInt("GameMoneyForSlot"), 25000);
    EXPECT_EQ(static_cast<std::int64_t>(game::GLOBAL::totalCredit), 25000);
    EXPECT_TRUE(h.IsActive("popupObject"));
    EXPECT_EQ(h.Label("bonusText"), "Congratulations... \n  You Got 20000 Bonus Credits");
    EXPECT_EQ(prefs().GetInt("IsBonusGiven"), 1);
    EXPECT_EQ(prefs().GetString("sysString"), periodStart);
    EXPECT_FALSE(bonus().showLable);

    ASSERT_TRUE(h.Touch("BonusPopupOk"));
    EXPECT_FALSE(h.IsActive("popupObject"));

    // Later visits of the menu in the same run do not check again.
    OpenMenu();
    EXPECT_EQ(prefs().GetInt("GameMoneyForSlot"), 25000);
}

TEST_F(BonusManagerTest, StartAfterThePeriodWithTheBonusGivenDoesNothing) {
    PeriodStartedHoursAgo(5.0, 1);
    const std::string periodStart = prefs().GetString("sysString");
    OpenMenu();
    EXPECT_EQ(prefs().GetInt("GameMoneyForSlot"), 100000);
    EXPECT_FALSE(h.IsActive("popupObject"));
    EXPECT_EQ(prefs().GetInt("IsBonusGiven"), 1);
    EXPECT_EQ(prefs().GetString("sysString"), periodStart);
    EXPECT_FALSE(bonus().showLable);
}

TEST(BonusManagerCases, BonusGrowsWithTheLevel) {
    // Each band is probed at both ends, so a threshold off by one fails: 14 still earns 10000 and
    // 15 earns 20000. The last band has no upper end in the table, and 500 earns the same as 75.
    const struct {
        int level;
        int bonus;
    } cases[] = {{1, 10000},  {14, 10000}, {15, 20000}, {29, 20000}, {30, 30000}, {44, 30000},
                 {45, 40000}, {59, 40000}, {60, 60000}, {74, 60000}, {75, 80000}, {500, 80000}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // A new harness per case, because the check runs once per run and a second menu in the
        // same run would pay nothing.
        testing_support::Harness run({.gameScenes = false});
        menu_test::RegisterMenuScenes(run.engine());
        run.prefs().SetInt("GameLevelForSlot", c.level);
        run.prefs().SetString("sysString",
                              platform::EncodeLocalInstant(run.clock().Now().AddHours(-5.0)));
        menu_test::OpenMenu(run);
        EXPECT_EQ(run.prefs().GetInt("GameMoneyForSlot"), 100000 + c.bonus);
        EXPECT_EQ(run.Label("bonusText"),
                  "Congratulations... \n  You Got " + std::to_string(c.bonus) + " Bonus Credits");
    }
}

TEST(BonusManagerCases, UnreadablePeriodStartBeginsANewPeriodWithoutBonus) {
    // Covers no digits at all, digits followed by letters, a lone sign, a leading blank, and a
    // number too long for 64 bits. The last entry fits in 64 bits, so parsing alone would accept
    // it and a range check has to refuse it.
    const char* unreadable[] = {"garbage",
                                "12abc",
                                "-",
                                " 42",
                                "99999999999999999999999",
                                "4611686018427387903"};  // ticks beyond the last day of 9999
    for (const char* stored : unreadable) {
        SCOPED_TRACE(stored);
        testing_support::Harness run({.gameScenes = false});
        menu_test::RegisterMenuScenes(run.engine());
        run.prefs().SetString("sysString", stored);
        run.prefs().SetInt("IsBonusGiven", 0);
        menu_test::OpenMenu(run);
        EXPECT_EQ(run.prefs().GetInt("GameMoneyForSlot"), 100000);
        EXPECT_FALSE(run.IsActive("popupObject"));
        EXPECT_EQ(run.prefs().GetString("sysString"),
                  platform::EncodeLocalInstant(run.clock().Now()));
        EXPECT_TRUE(BonusManager::instance->showLable);
        // Counts the log lines that name the key. Exactly one is expected, so the fault is
        // reported, but not repeated by a second reader or frame.
        int faultLines = 0;
        for (const std::string& line : run.log().lines()) {
            faultLines += line.find("sysString") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(faultLines, 1);
    }
}

TEST_F(BonusManagerTest, ClockSetBackBeforeThePeriodStartBeginsANewPeriod) {
    PeriodStartedHoursAgo(-30.0, 1);  // the stored start lies in the future
    OpenMenu();
    ExpectNewPeriodWithoutBonus(100000);
    EXPECT_TRUE(h.log().contains("clock is earlier"));
}

}  // namespace

namespace {

// A menu that opens straight on the theme selection (a return from the machine, or a stored
// "CurrentPanel" of 1) restarts a period that has run out; the bonus due must come first.
TEST(BonusManagerCases, ABonusDueIsGrantedWhenTheFirstMenuOpensOnTheThemeSelection) {
    testing_support::Harness run;
    menu_test::RegisterMenuScenes(run.engine());
    run.prefs().SetString("sysString",
                          platform::EncodeLocalInstant(run.clock().Now().AddHours(-5.0)));
    run.prefs().SetInt("StartTimer", 1);
    // The countdown of the theme selection gets the same five-hour-old start, so it has run out as
    // well when the panel opens.
    run.prefs().SetString("sysString1", run.prefs().GetString("sysString"));
    run.prefs().SetInt("CurrentPanel", 1);
    menu_test::OpenMenu(run);
    ASSERT_TRUE(run.IsActive("themeSelection"));
    // No level is stored, so the lowest band applies: 100000 + 10000 = 110000.
    EXPECT_EQ(run.prefs().GetInt("GameMoneyForSlot"), 100000 + 10000);
    EXPECT_EQ(run.prefs().GetInt("IsBonusGiven"), 1);
    EXPECT_TRUE(run.IsActive("popupObject"));
    EXPECT_EQ(run.prefs().LedgerEntries(1)[0].reason, "timed bonus");
}

}  // namespace
