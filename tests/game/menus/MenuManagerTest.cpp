/*
 * Follows the main menu from its start through panel switches, sound and quitting, and compares
 * stored preferences, active panels and playing music along the way. Preferences that the menu
 * should find are written before OpenMenu(), because the menu reads them as it starts and fills in
 * defaults for missing ones. SoundManager and BonusManager are reached through their static
 * instances, so the tests open the menu before using them.
 */
#include <gtest/gtest.h>

#include "game/audio/SoundManager.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/MenuManager.h"
#include "game/progression/BonusManager.h"
#include "game/state/GLOBAL.h"
#include "platform/core/AudioSource.h"
#include "platform/device/FakeDevice.h"

namespace {

using game::MenuManager;
using game::SoundManager;

class MenuManagerTest : public menu_test::MenuFixture {
  protected:
    // Destroyed objects are skipped, since the engine's list can still hold them.
    int CountObjects(std::string_view name) {
        int count = 0;
        for (const auto& object : h.engine().objects()) {
            count += (!object->isDestroyed() && object->name() == name) ? 1 : 0;
        }
        return count;
    }
    bool SoundSwitchOn() { return h.Object("soundButton").toggle()->isOn; }
    // A null source counts as not playing, so callers need no check of their own.
    bool Playing(platform::AudioSource* source) { return source != nullptr && source->isPlaying(); }
};

TEST_F(MenuManagerTest, FirstStartWritesDefaultsAndShowsTheMainMenuWithItsMusic) {
    OpenMenu();

    // The fallback -1 differs from each value expected here, so a key that was never written fails
    // the check instead of passing as 0.
    EXPECT_EQ(prefs().GetInt("RemoveAds", -1), 0);
    EXPECT_EQ(prefs().GetInt("GameMoneyForSlot", -1), 100000);
    EXPECT_EQ(prefs().GetInt("SLOT_GAME_SOUND", -1), 1);
    EXPECT_FALSE(prefs().HasKey("CurrentPanel"));
    EXPECT_TRUE(SoundSwitchOn());
    EXPECT_EQ(CountObjects("BonusManagerObject"), 1);
    EXPECT_TRUE(h.IsActive("mainMenu"));
    EXPECT_FALSE(h.IsActive("themeSelection"));
    EXPECT_FALSE(h.IsActive("confirmationPanel"));
    EXPECT_TRUE(h.device().neverSleep());
    ASSERT_NE(SoundManager::instance, nullptr);
    EXPECT_TRUE(Playing(SoundManager::instance->mainBG));
    EXPECT_EQ(MenuManager::instance, h.Object("MenuManager").GetComponent<MenuManager>());
}

TEST_F(MenuManagerTest, StoredValuesAreKept) {
    prefs().SetInt("RemoveAds", 1);
    prefs().SetInt("GameMoneyForSlot", 1234);
    prefs().SetInt("SLOT_GAME_SOUND", 0);
    OpenMenu();

    EXPECT_EQ(prefs().GetInt("RemoveAds"), 1);
    EXPECT_EQ(prefs().GetInt("GameMoneyForSlot"), 1234);
    EXPECT_FALSE(SoundSwitchOn());
    EXPECT_FALSE(Playing(SoundManager::instance->mainBG));
}

TEST_F(MenuManagerTest, ReturnFromTheMachineOpensTheThemeSelectionOnce) {
    // A stored 1 asks the menu to open on the theme selection. The menu sets it back to 0 when it
    // uses it, so the second OpenMenu() below shows the main menu.
    prefs().SetInt("CurrentPanel", 1);
    OpenMenu();

    EXPECT_TRUE(h.IsActive("themeSelection"));
    EXPECT_FALSE(h.IsActive("mainMenu"));
    EXPECT_EQ(prefs().GetInt("CurrentPanel", -1), 0);
    // The theme selection that is shown keeps its own music.
    h.StepSeconds(2.0);
    EXPECT_TRUE(Playing(SoundManager::instance->selectThemeBG));
    EXPECT_FALSE(Playing(SoundManager::instance->mainBG));

    OpenMenu();
    EXPECT_TRUE(h.IsActive("mainMenu"));
    EXPECT_FALSE(h.IsActive("themeSelection"));
}

TEST_F(MenuManagerTest, EnteringTheMenuAgainKeepsOneBonusObject) {
    OpenMenu();
    game::BonusManager* first = game::BonusManager::instance;
    h.engine().LoadScene("GameScene");
    h.Step(2);
    // Entered once from the machine scene and once from the menu itself: neither may add a second
    // bonus object or replace the first.
    OpenMenu();
    OpenMenu();

    EXPECT_EQ(CountObjects("BonusManagerObject"), 1);
    EXPECT_EQ(game::BonusManager::instance, first);
}

TEST_F(MenuManagerTest, PlayAndBackSwitchPanelsAndMusic) {
    OpenMenu();
    ASSERT_TRUE(h.Touch("PlayButton"));
    EXPECT_TRUE(h.IsActive("themeSelection"));
    EXPECT_FALSE(h.IsActive("mainMenu"));
    EXPECT_TRUE(Playing(SoundManager::instance->selectThemeBG));
    // The new music is checked at once, but the old track only after two seconds, which leaves it
    // time to end.
    h.StepSeconds(2.0);
    EXPECT_FALSE(Playing(SoundManager::instance->mainBG));

    ASSERT_TRUE(h.Touch("ThemeBackButton"));
    EXPECT_TRUE(h.IsActive("mainMenu"));
    EXPECT_FALSE(h.IsActive("themeSelection"));
    EXPECT_TRUE(Playing(SoundManager::instance->mainBG));
}

TEST_F(MenuManagerTest, SoundSwitchPersistsAndStartsOrStopsTheMusic) {
    OpenMenu();
    ASSERT_TRUE(h.Touch("soundButton"));
    EXPECT_FALSE(SoundSwitchOn());
    EXPECT_EQ(prefs().GetInt("SLOT_GAME_SOUND", -1), 0);
    h.StepSeconds(2.0);
    EXPECT_FALSE(Playing(SoundManager::instance->mainBG));

    ASSERT_TRUE(h.Touch("soundButton"));
    EXPECT_TRUE(SoundSwitchOn());
    EXPECT_EQ(prefs().GetInt("SLOT_GAME_SOUND", -1), 1);
    EXPECT_TRUE(Playing(SoundManager::instance->mainBG));
}

TEST_F(MenuManagerTest, QuitConfirmationCancelAndOk) {
    OpenMenu();
    h.PressBack();
    ASSERT_TRUE(h.IsActive("confirmationPanel"));
    EXPECT_TRUE(h.IsActive("mainMenu"));
    // The first start of the bonus period has just begun: the note says a bonus is coming.
    EXPECT_TRUE(h.IsActive("BonusMessage"));
    EXPECT_FALSE(h.Touch("PlayButton")) << "the confirmation must cover the menu";
    EXPECT_FALSE(h.IsActive("themeSelection"));

    ASSERT_TRUE(h.Touch("CancelButton"));
    EXPECT_FALSE(h.IsActive("confirmationPanel"));
    EXPECT_FALSE(h.engine().quitRequested());

    // Cancelling leaves the menu ready for another back press, which opens the confirmation again.
    h.PressBack();
    ASSERT_TRUE(h.Touch("OkButton"));
    EXPECT_TRUE(h.engine().quitRequested());
}

TEST_F(MenuManagerTest, BonusNoteIsHiddenAfterABonusWasGranted) {
    // Stored before the menu opens, so that the bonus manager finds a period that began five hours
    // ago, long enough for a bonus to be granted at the start. showLable is then false, and the
    // confirmation leaves out its note.
    StorePeriodStart("sysString", now() - platform::TimeSpan::FromHours(5));
    OpenMenu();
    ASSERT_FALSE(game::BonusManager::instance->showLable);
    h.PressBack();
    EXPECT_TRUE(h.IsActive("confirmationPanel"));
    EXPECT_FALSE(h.IsActive("BonusMessage"));
}

}  // namespace
