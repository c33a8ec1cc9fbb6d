// Every persisted key given values the game never writes (another kind, NULL, numbers out of
// range, NaN and infinities, a megabyte of text, an instant that is no instant), played through
// the real scenes: what the game then uses, what the store holds afterwards, and the log line.
// None may crash, grant credits or wipe the balance.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/audio/SoundManager.h"
#include "game/progression/ProgressBar.h"
#include "game/scenes/Scenes.h"
#include "game/state/GLOBAL.h"
#include "platform/core/SceneObject.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/ScriptedRandom.h"
#include "support/Harness.h"

namespace {

using game::GLOBAL;
using testing_support::Harness;

constexpr const char* kBalance = "250000";

void RawSql(Harness& h, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((h.dataDir() / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "") << " in " << sql.substr(0, 200);
    sqlite3_free(message);
    sqlite3_close(db);
}

// The row of `key` as "kind value", text values shown by their length only.
std::string StoredRow(Harness& h, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open((h.dataDir() / "prefs.sqlite3").c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT kind || ' ' || CASE typeof(value) WHEN 'text' THEN "
                       "'text(' || length(value) || ')' WHEN 'null' THEN 'NULL' ELSE "
                       "CAST(value AS TEXT) END FROM prefs WHERE key = ?1",
                       -1, &query, nullptr);
    sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string row = "absent";
    if (sqlite3_step(query) == SQLITE_ROW) {
        row = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return row;
}

// What the game shows and uses after a visit of the main menu, the machine, and the menu again.
struct Seen {
    std::string balance;     // on the machine
    std::string level;       // the machine's level label
    std::string fill;        // the level bar's fill on the machine
    std::string sound;       // the sound switch on the machine
    std::string diamond;     // the machine's current theme's diamond count
    std::string firstPanel;  // the first main menu opened on "main" or "themes"
    std::string heading;     // the countdown's heading on the theme selection
};

Seen PlayThrough(Harness& h, int theme) {
    Seen seen;
    h.LoadScene(game::MAIN_MENU_SCENE);
    h.Step(3);
    seen.firstPanel = h.IsActive("themeSelection") ? "themes" : "main";
    GLOBAL::selectedTheme = theme;
    h.LoadScene(game::GAME_SCENE);
    h.Step(3);
    seen.balance = std::to_string(static_cast<std::int64_t>(GLOBAL::totalCredit));
    seen.level = h.Label("txtLevelNumber");
    char fill[32];
    std::snprintf(fill, sizeof fill, "%g",
                  static_cast<double>(h.Object("ProgressBg").localScale.x));
    seen.fill = fill;
    seen.sound = game::SoundManager::instance != nullptr && game::SoundManager::instance->isSoundOn
                     ? "on"
                     : "off";
    if (game::ProgressBar::instance != nullptr) {
        seen.diamond = std::to_string(game::ProgressBar::instance->getCurrentDiamond());
    }
    h.PressBack();
    h.StepSeconds(1.5);
    const std::string timer = h.Label("txtBonusTimerMsg");
    seen.heading = timer.substr(0, timer.find(':'));
    return seen;
}

struct Case {
    const char* key;
    const char* value;  // SQL values of (kind, value)
    const char* extra;  // further SQL run with the bad row, or ""
    int theme;
    std::string Seen::*shows;  // what the game uses, or nullptr
    const char* used;
    const char* storedAfter;  // the row afterwards; "kept": as it was written
    const char* logged;       // part of the one line naming the key; "" when there is none
};

constexpr const char* kHugeText = "'string', printf('%.*c', 1048576, '7')";
constexpr const char* kRange = "outside the range";
constexpr const char* kNoInstant = "no readable instant";
const std::string kPeriodStart = "'string', '-8584036228854775808'";

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases{
        // The balance: what is no number reads as absent (a fresh player's 100000), never as 0.
        {"GameMoneyForSlot", "'string', 'abc'", "", 1, &Seen::balance, "100000", "kept", "holds"},
        {"GameMoneyForSlot", "'int', NULL", "", 1, &Seen::balance, "100000", "kept", "holds"},
        {"GameMoneyForSlot", kHugeText, "", 1, &Seen::balance, "100000", "kept", "1048576 bytes"},
        {"GameMoneyForSlot", "'int', -5", "", 1, &Seen::balance, "-5", "kept", ""},
        {"GameMoneyForSlot", "'int', 2147483647",
         "INSERT INTO prefs VALUES('GameMoneyForSlotExact', 'long', 9223372036854775807)", 1,
         &Seen::balance, "9223372036854775807", "kept", ""},
        {"GameMoneyForSlotExact", "'string', 'abc'", "", 1, &Seen::balance, kBalance, "kept", ""},
        // The level: 1 to GLOBAL::MAX_LEVEL.
        {"GameLevelForSlot", "'string', 'abc'", "", 1, &Seen::level, "Level : 1", "kept", "holds"},
        {"GameLevelForSlot", "'int', NULL", "", 1, &Seen::level, "Level : 1", "kept", "holds"},
        {"GameLevelForSlot", "'int', 0", "", 1, &Seen::level, "Level : 1", "kept", kRange},
        {"GameLevelForSlot", "'int', -3", "", 1, &Seen::level, "Level : 1", "kept", kRange},
        {"GameLevelForSlot", "'int', 2147483647", "", 1, &Seen::level, "Level : 9999", "kept",
         kRange},
        {"GameLevelForSlot", "'long', -9223372036854775808", "", 1, &Seen::level, "Level : 1",
         "kept", kRange},
        {"GameLevelForSlot", kHugeText, "", 1, &Seen::level, "Level : 1", "kept", "(cut,"},
        // The fill of the level bar: 0 to 1, NaN as 0; the bar writes what it used when it closes.
        {"CurrentDiamondScale", "'string', 'abc'", "", 1, &Seen::fill, "0", "float 0.0", "holds"},
        {"CurrentDiamondScale", "'float', NULL", "", 1, &Seen::fill, "0", "float 0.0", "holds"},
        {"CurrentDiamondScale", "'float', -5", "", 1, &Seen::fill, "0", "float 0.0", kRange},
        {"CurrentDiamondScale", "'float', 5", "", 1, &Seen::fill, "1", "float 1.0", kRange},
        {"CurrentDiamondScale", "'float', 9e999", "", 1, &Seen::fill, "1", "float 1.0", kRange},
        {"CurrentDiamondScale", "'float', -9e999", "", 1, &Seen::fill, "0", "float 0.0", kRange},
        {"CurrentDiamondScale", "'float', 1e300", "", 1, &Seen::fill, "1", "float 1.0", kRange},
        {"CurrentDiamondScale", kHugeText, "", 1, &Seen::fill, "0", "float 0.0", "(cut,"},
        // The sound switch: 1 is on; what is no number is as absent (on). The machine writes the
        // switch as it uses it.
        {"SLOT_GAME_SOUND", "'string', 'abc'", "", 1, &Seen::sound, "on", "int 1", "holds"},
        {"SLOT_GAME_SOUND", "'int', NULL", "", 1, &Seen::sound, "on", "int 1", "holds"},
        {"SLOT_GAME_SOUND", "'int', -5", "", 1, &Seen::sound, "off", "int 0", ""},
        {"SLOT_GAME_SOUND", "'int', 2147483647", "", 1, &Seen::sound, "off", "int 0", ""},
        {"SLOT_GAME_SOUND", "'float', 1.0", "", 1, &Seen::sound, "on", "int 1", ""},
        // Diamonds: the count plus one, at least 1.
        {"CurrentDiamondForTheme1", "'string', 'abc'", "", 1, &Seen::diamond, "0", "kept", "holds"},
        {"CurrentDiamondForTheme1", "'int', -2147483648", "", 1, &Seen::diamond, "0", "kept",
         kRange},
        {"CurrentDiamondForTheme2", "'int', NULL", "", 2, &Seen::diamond, "0", "kept", "holds"},
        {"CurrentDiamondForTheme3", "'int', 2147483647", "", 3, &Seen::diamond, "2147483646",
         "kept", ""},
        // Only a theme 4 would read it; it is kept as it is.
        {"CurrentDiamondForTheme4", "'string', 'abc'", "", 1, nullptr, "", "kept", ""},
        // The menu's start panel: only 1 opens the theme selection, and it is used once.
        // (Leaving the machine sets it to 1; the menu then uses it and sets it back to 0.)
        {"CurrentPanel", "'string', '1'", "", 1, &Seen::firstPanel, "main", "int 0", "holds"},
        {"CurrentPanel", "'int', 2147483647", "", 1, &Seen::firstPanel, "main", "int 0", ""},
        // Adverts: any value but 1 leaves them on; without an advert network it is not read.
        {"RemoveAds", "'string', 'abc'", "", 1, nullptr, "", "kept", ""},
        {"RemoveAds", "'int', -5", "", 1, nullptr, "", "kept", ""},
        // The timed bonus: an unreadable period start is a new period, never a bonus.
        {"sysString", "'int', 5", "", 1, &Seen::balance, kBalance, "string text(20)", "holds"},
        {"sysString", "'string', NULL", "", 1, &Seen::balance, kBalance, "string text(20)",
         "holds"},
        {"sysString", "'string', 'yesterday'", "", 1, &Seen::balance, kBalance, "string text(20)",
         kNoInstant},
        {"sysString", "'string', '-1'", "", 1, &Seen::balance, kBalance, "string text(20)", ""},
        {"sysString", kHugeText, "", 1, &Seen::balance, kBalance, "string text(20)", "(cut,"},
        {"sysString1", "'string', 'x1'", "INSERT INTO prefs VALUES('StartTimer', 'int', 1)", 1,
         &Seen::heading, "Bonus Available Till ", "string text(20)", kNoInstant},
        {"sysString1", "'float', 9e999", "INSERT INTO prefs VALUES('StartTimer', 'int', 1)", 1,
         &Seen::heading, "Bonus Available Till ", "string text(20)", "holds"},
        {"StartTimer", "'string', 'abc'", "", 1, &Seen::heading, "Bonus Available Till ", "int 1",
         "holds"},
        // A first start opens a period and sets it to 0 without reading it.
        {"IsBonusGiven", "'string', 'abc'", "", 1, &Seen::heading, "Bonus Available Till ", "int 0",
         ""},
        {"IsBonusGiven", "'int', -5", "", 1, &Seen::heading, "Bonus Available Till ", "int 0", ""},
        // Chips of a free-spin run and credits owed from a game cut short: no number, no credit.
        {"IsFreeSpinRunning", "'string', 'abc'", "", 1, &Seen::balance, kBalance, "kept", "holds"},
        {"ChipsInFreeSpin", "'string', 'abc'",
         "INSERT INTO prefs VALUES('IsFreeSpinRunning', 'int', 1)", 1, &Seen::balance, kBalance,
         "kept", "holds"},
        {"ChipsInFreeSpin", "'int', -5", "INSERT INTO prefs VALUES('IsFreeSpinRunning', 'int', 1)",
         1, &Seen::balance, kBalance, "kept", ""},
        {"DoubleUpStake", "'string', 'abc'", "", 1, &Seen::balance, kBalance, "absent", "holds"},
        {"DoubleUpStake", "'long', -5", "", 1, &Seen::balance, kBalance, "absent", ""},
        {"PendingBonusWin", "'int', NULL", "", 1, &Seen::balance, kBalance, "absent", "holds"},
        {"ChipsSlotEventNumber", "'string', 'abc'", "", 1, nullptr, "", "kept", ""},
        {"ChipsSlotEventNumber", "'int', -2147483648", "", 1, nullptr, "", "kept", ""},
    };
    return cases;
}

TEST(StoredValuesTest, EveryKeyWithValuesTheGameNeverWritesIsReadSanely) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(std::string(c.key) + " = (" + std::string(c.value).substr(0, 60) + ")");
        Harness h;
        h.random().EnableFallback(42);
        // A player of level 20 with a half-filled bar and 250000 credits.
        RawSql(h, std::string("INSERT INTO prefs VALUES('GameMoneyForSlot', 'int', ") + kBalance +
                      "), ('GameLevelForSlot', 'int', 20), ('CurrentDiamondScale', 'float', 0.5)");
        RawSql(h, std::string("INSERT OR REPLACE INTO prefs VALUES('") + c.key + "', " + c.value +
                      ")");
        if (*c.extra != '\0') {
            RawSql(h, c.extra);
        }
        const std::string written = StoredRow(h, c.key);

        const Seen seen = PlayThrough(h, c.theme);

        if (c.shows != nullptr) {
            EXPECT_EQ(seen.*(c.shows), c.used);
        }
        EXPECT_EQ(StoredRow(h, c.key),
                  std::string(c.storedAfter) == "kept" ? written : std::string(c.storedAfter));
        const std::string key = c.key;
        if (key != "GameMoneyForSlot" && key != "GameMoneyForSlotExact") {
            EXPECT_EQ(seen.balance, kBalance) << "a bad value moved the balance";
            EXPECT_EQ(StoredRow(h, "GameMoneyForSlot"), std::string("int ") + kBalance);
        }
        int naming = 0;
        for (const std::string& line : h.log().lines()) {
            EXPECT_LT(line.size(), 1000u) << "a log line carries a whole stored value";
            const bool namesKey = line.find("'" + key + "'") != std::string::npos ||
                                  line.find("\"" + key + "\"") != std::string::npos;
            if (namesKey && *c.logged != '\0' && line.find(c.logged) != std::string::npos) {
                ++naming;
            }
        }
        EXPECT_EQ(naming, *c.logged != '\0' ? 1 : 0) << ::testing::PrintToString(h.log().lines());
    }
}

}  // namespace
