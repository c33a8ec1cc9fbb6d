/*
 * Presses the back key on the main menu, the theme selection and the machine scene, and checks
 * which panel each press leaves active. Each test starts from OpenMenu(), which loads the menu and
 * runs the frame its components start in. The handler object outlives scene changes, so the last
 * test compares its address before and after a reload.
 */
#include <gtest/gtest.h>

#include "game/audio/SoundManager.h"
#include "game/menus/BackButtonManager.h"
#include "game/menus/MenuFixture.h"
#include "platform/core/AudioSource.h"

namespace {

class BackButtonManagerTest : public menu_test::MenuFixture {};

TEST_F(BackButtonManagerTest, BackKeyWalksThemeSelectionThenMainMenuThenConfirmation) {
    OpenMenu();
    ASSERT_TRUE(h.Touch("PlayButton"));
    h.StepSeconds(2.0);

    h.PressBack();
    EXPECT_TRUE(h.IsActive("mainMenu"));
    EXPECT_FALSE(h.IsActive("themeSelection"));
    EXPECT_FALSE(h.IsActive("confirmationPanel"));
    EXPECT_TRUE(game::SoundManager::instance->mainBG->isPlaying());

    h.PressBack();
    EXPECT_TRUE(h.IsActive("confirmationPanel"));
    // With the confirmation already up, a further press changes nothing: it neither closes the
    // panel nor quits.
    h.PressBack();
    EXPECT_TRUE(h.IsActive("confirmationPanel"));
    EXPECT_TRUE(h.IsActive("mainMenu"));
    EXPECT_FALSE(h.engine().quitRequested());
}

TEST_F(BackButtonManagerTest, BackKeyOnTheMachineSceneIsLeftToIt) {
    OpenMenu();
    h.engine().LoadScene("GameScene");
    h.Step(2);
    ASSERT_EQ(h.engine().activeSceneIndex(), 1);
    h.PressBack();
    EXPECT_EQ(h.engine().activeSceneIndex(), 1);
    EXPECT_FALSE(h.IsActive("confirmationPanel"));
}

TEST_F(BackButtonManagerTest, OneHandlerSurvivesReloadsAndKeepsWorking) {
    OpenMenu();
    platform::SceneObject* first = &h.Object("BackButtonManager");
    h.engine().LoadScene("GameScene");
    h.Step(2);
    OpenMenu();

    int handlers = 0;
    for (const auto& object : h.engine().objects()) {
        handlers +=
            (!object->isDestroyed() && object->GetComponent<game::BackButtonManager>() != nullptr)
                ? 1
                : 0;
    }
    EXPECT_EQ(handlers, 1);
    // The same address shows that the first handler was kept, not replaced by a newer one.
    EXPECT_EQ(&h.Object("BackButtonManager"), first);
    h.PressBack();
    EXPECT_TRUE(h.IsActive("confirmationPanel"));
}

}  // namespace
