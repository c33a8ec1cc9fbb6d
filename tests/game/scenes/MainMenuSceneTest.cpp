/*
 * Runs the menu scene in a harness and checks it from outside, through object names, labels,
 * preferences and the active scene index, where 0 is the menu and 1 the machine. The plain tests
 * look at the menu as it stands just after opening. The fixture's tests touch their way through
 * the theme selection to the machine and return with the back key. What they mainly pin down is
 * who gets a back press: an open popup or instruction panel takes it before the machine does, and
 * the machine then leaves for the theme selection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/machine/SlotMachine.h"
#include "game/menus/InstructionManager.h"
#include "game/menus/MenuFixture.h"
#include "game/menus/MessagePopupScript.h"
#include "game/progression/BonusManager.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/Scenes.h"
#include "game/state/GLOBAL.h"
#include "platform/core/AudioSource.h"
#include "platform/random/ScriptedRandom.h"

namespace {

using testing_support::Harness;

TEST(MainMenuSceneTest, EveryPictureTheMenuNamesIsInTheCatalog) {
    // With every catalogued picture present, each sprite of the menu must have found its own.
    testing_support::TempDir assets;
    // The files are written from the catalog's own paths, so a menu sprite whose path is in
    // neither list finds no file and fails below.
    for (const auto& picture : game::assets::MENU_PICTURES) {
        testing_support::WritePng(assets.path() / (std::string(picture.path) + ".png"), 8, 8);
    }
    for (const auto& picture : game::assets::COMMON_PICTURES) {
        testing_support::WritePng(assets.path() / (std::string(picture.path) + ".png"), 8, 8);
    }
    // The directory is declared before the harness, so it is removed only after the harness is
    // gone.
    Harness h(Harness::Options{.assetRoot = assets.path()});
    menu_test::RegisterMenuScenes(h.engine());
    menu_test::OpenMenu(h);
    int sprites = 0;
    for (const auto& object : h.engine().objects()) {
        if (const platform::SpriteRenderer* renderer = object->sprite()) {
            ++sprites;
            EXPECT_TRUE(renderer->sprite) << object->name() << " has no picture";
        }
    }
    // Without this floor the test would also pass on a menu that built no sprites, since the loop
    // would then check nothing.
    EXPECT_GT(sprites, 20);
}

TEST(MainMenuSceneTest, SoundSourcesAndSurvivingParts) {
    Harness h;
    menu_test::RegisterMenuScenes(h.engine());
    menu_test::OpenMenu(h);

    game::SoundManager* sound = game::SoundManager::instance;
    ASSERT_NE(sound, nullptr);
    // The pointers are asserted first because the checks below dereference them.
    ASSERT_NE(sound->mainBG, nullptr);
    ASSERT_NE(sound->selectThemeBG, nullptr);
    ASSERT_NE(sound->ClickButton, nullptr);
    EXPECT_EQ(sound->mainBG->clipPath(), "Sounds/music_main");
    EXPECT_TRUE(sound->mainBG->loop());
    EXPECT_EQ(sound->selectThemeBG->clipPath(), "Sounds/music_theme_select");
    EXPECT_TRUE(sound->selectThemeBG->loop());
    EXPECT_EQ(sound->ClickButton->clipPath(), "Sounds/click");
    EXPECT_FALSE(sound->ClickButton->loop());

    // The bonus popup belongs to the object that outlives the menu.
    EXPECT_EQ(h.Object("popupObject").parent(), &h.Object("BonusManagerObject"));
    // These two must outlast the menu: the message popup, for one, is opened again on the machine
    // screen.
    EXPECT_TRUE(h.Object("BackButtonManager").survivesSceneLoad());
    EXPECT_TRUE(h.Object("MessagePopup").survivesSceneLoad());
    EXPECT_FALSE(h.Object("mainMenu").survivesSceneLoad());

    // No advert service in this build: the rewarded video button is not offered.
    EXPECT_FALSE(h.IsActive("RewardedVideoButton"));
}

// The whole way through the real machine screen.
class MenuAndMachineTest : public ::testing::Test {
  protected:
    Harness h;

    void SetUp() override { h.random().EnableFallback(7); }
    // Looks the instance up on each call, so no test holds on to a machine from a scene it has
    // left. Call it only while the machine scene is open.
    game::SlotMachine& machine() {
        EXPECT_NE(game::SlotMachine::instance, nullptr);
        return *game::SlotMachine::instance;
    }
    void ToMachine() {
        menu_test::OpenMenu(h);
        ASSERT_TRUE(h.Touch("PlayButton"));
        ASSERT_TRUE(h.Touch("Theme1"));
        // Covers the delay between touching a theme and the scene change, which the next test
        // measures in frames.
        h.StepSeconds(0.5);
        ASSERT_EQ(h.engine().activeSceneIndex(), 1);
        h.Step();
    }
};

TEST_F(MenuAndMachineTest, ThemeToMachineAndBackToTheThemeSelectionOnce) {
    // One level short of the 30 that Theme2 asks for, so its touch only shows the message and
    // Theme1 can still be chosen.
    h.prefs().SetInt("GameLevelForSlot", 29);
    menu_test::OpenMenu(h);
    ASSERT_TRUE(h.Touch("PlayButton"));
    ASSERT_TRUE(h.Touch("Theme2"));
    EXPECT_EQ(h.Label("txtUnLockThememsg"), "You Need To Reach At 30 Level To UnLock This Theme ");
    ASSERT_TRUE(h.Touch("Theme1"));
    EXPECT_EQ(h.Object("sceneLeft").animation()->GetInteger("State"), 1);
    EXPECT_EQ(h.Object("sceneRight").animation()->GetInteger("State"), 1);
    // Pins the delay from both sides: after 29 frames the menu is still active, and the 30th
    // brings the machine.
    h.Step(29);
    EXPECT_EQ(h.engine().activeSceneIndex(), 0);
    h.Step();
    ASSERT_EQ(h.engine().activeSceneIndex(), 1);
    EXPECT_EQ(game::GLOBAL::selectedTheme, 1);
    h.Step();

    h.PressBack();  // the machine leaves for the menu
    h.Step();
    ASSERT_EQ(h.engine().activeSceneIndex(), 0);
    h.Step();
    EXPECT_TRUE(h.IsActive("themeSelection"));
    EXPECT_FALSE(h.IsActive("mainMenu"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(h.prefs().GetInt("CurrentPanel", -1), 0);

    h.PressBack();
    EXPECT_TRUE(h.IsActive("mainMenu"));
}

TEST_F(MenuAndMachineTest, InstructionsPageWithTheBackKeyAndHandItBack) {
    ToMachine();
    machine().OnInstruction();
    h.Step();
    ASSERT_TRUE(h.IsActive("InstructionPanel"));
    EXPECT_FALSE(machine().IsGameSceneactive);
    ASSERT_TRUE(h.Touch("nxtButton"));
    ASSERT_TRUE(h.Touch("nxtButton"));
    ASSERT_TRUE(h.Touch("nxtButton"));
    EXPECT_TRUE(h.IsActive("instScreens3"));

    // Three touches went from page 0 to page 3, so three presses lead back to page 0 and only the
    // fourth closes the panel.
    h.PressBack();
    h.PressBack();
    h.PressBack();
    EXPECT_TRUE(h.IsActive("instScreens0"));
    EXPECT_EQ(h.engine().activeSceneIndex(), 1);
    h.PressBack();  // closes the panel; the machine stays
    EXPECT_FALSE(h.IsActive("InstructionPanel"));
    EXPECT_TRUE(machine().IsGameSceneactive);
    // Runs a frame so that a scene change would show if the closing press had reached the machine
    // as well.
    h.Step();
    EXPECT_EQ(h.engine().activeSceneIndex(), 1);

    h.PressBack();  // now the machine takes it
    h.Step();
    EXPECT_EQ(h.engine().activeSceneIndex(), 0);
}

TEST_F(MenuAndMachineTest, MessagePopupHoldsTheBackKeyOnTheMachine) {
    ToMachine();
    game::MessagePopupScript::Instance()->DisplayPopupWithMessage("Hold on");
    EXPECT_FALSE(machine().IsGameSceneactive);
    h.PressBack();
    EXPECT_FALSE(h.IsActive("MessagePopup"));
    EXPECT_TRUE(machine().IsGameSceneactive);
    h.Step();
    EXPECT_EQ(h.engine().activeSceneIndex(), 1);

    // The second round closes the popup by its button, which must give the machine its flag back
    // just as the back key did.
    game::MessagePopupScript::Instance()->DisplayPopupWithMessage("Again");
    ASSERT_TRUE(h.Touch("MessagePopupClose"));
    EXPECT_TRUE(machine().IsGameSceneactive);

    h.PressBack();
    h.Step();
    EXPECT_EQ(h.engine().activeSceneIndex(), 0);
    // On the menu the popup leaves the (gone) machine alone and only its button closes it.
    game::MessagePopupScript::Instance()->DisplayPopupWithMessage("Menu");
    h.PressBack();
    EXPECT_TRUE(h.IsActive("MessagePopup"));
}

}  // namespace
