/*
 * Exercises the single message popup, which starts hidden with the menu, survives scene loads with
 * its text, and closes differently per scene. Each test brings up the menu, reaches the popup
 * through its static instance, and reads the outcome back from the scene's objects and labels. On
 * the menu the back key leaves it open and its own button is needed, while on the machine screen
 * the back key is enough.
 */
#include <gtest/gtest.h>

#include "game/menus/MenuFixture.h"
#include "game/menus/MessagePopupScript.h"

namespace {

using game::MessagePopupScript;

class MessagePopupScriptTest : public menu_test::MenuFixture {
  protected:
    // Skips objects already marked destroyed, so a surplus copy removed during a scene load does
    // not count.
    int CountPopups() {
        int count = 0;
        for (const auto& object : h.engine().objects()) {
            count += (!object->isDestroyed() && object->GetComponent<MessagePopupScript>()) ? 1 : 0;
        }
        return count;
    }
};

TEST_F(MessagePopupScriptTest, StartsHiddenAndOnTheMenuOnlyItsButtonClosesIt) {
    OpenMenu();
    ASSERT_NE(MessagePopupScript::Instance(), nullptr);
    EXPECT_FALSE(h.IsActive("MessagePopup"));

    MessagePopupScript::Instance()->DisplayPopupWithMessage("Welcome back!");
    EXPECT_TRUE(h.IsActive("MessagePopup"));
    EXPECT_EQ(h.Label("MessageBox"), "Welcome back!");
    EXPECT_FALSE(h.Touch("PlayButton")) << "the popup covers the menu";

    h.PressBack();
    EXPECT_TRUE(h.IsActive("MessagePopup"));
    ASSERT_TRUE(h.Touch("MessagePopupClose"));
    EXPECT_FALSE(h.IsActive("MessagePopup"));
}

TEST_F(MessagePopupScriptTest, OneCopyOutlivesSceneLoadsAndKeepsItsText) {
    OpenMenu();
    MessagePopupScript* first = MessagePopupScript::Instance();
    first->DisplayPopupWithMessage("Kept");
    h.engine().LoadScene("GameScene");
    h.Step(2);
    EXPECT_EQ(CountPopups(), 1);
    EXPECT_EQ(MessagePopupScript::Instance(), first);
    EXPECT_TRUE(h.IsActive("MessagePopup"));
    EXPECT_EQ(h.Label("MessageBox"), "Kept");

    h.PressBack();
    EXPECT_FALSE(h.IsActive("MessagePopup")) << "the back key closes it on the machine screen";
}

TEST_F(MessagePopupScriptTest, AMessageInTheFirstFrameIsNotHiddenByTheStart) {
    // Loads without stepping, so the message is set before the popup's first frame has run.
    h.LoadScene("MainMenu");
    MessagePopupScript::Instance()->DisplayPopupWithMessage("Early");
    h.Step();
    EXPECT_TRUE(h.IsActive("MessagePopup"));
}

}  // namespace
