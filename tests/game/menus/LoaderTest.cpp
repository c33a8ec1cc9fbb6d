/*
 * Checks the two screen halves that slide together before a scene change and apart to reveal a
 * scene. Their animation parameter State is 0 for open and 1 for closed, and the tests read it
 * together with the halves' x positions. Waits are counted in frames at 60 a second, so half a
 * second is 30 frames and two seconds are 120.
 */
#include <gtest/gtest.h>

#include "game/menus/Loader.h"
#include "game/menus/MenuFixture.h"

namespace {

using game::Loader;

class LoaderTest : public menu_test::MenuFixture {
  protected:
    float LeftX() { return h.Object("sceneLeft").localPosition.x; }
    float RightX() { return h.Object("sceneRight").localPosition.x; }
};

TEST_F(LoaderTest, HalvesRestOffScreenWhenTheSceneStarts) {
    OpenMenu();
    ASSERT_NE(Loader::instance, nullptr);
    EXPECT_EQ(AnimationState("sceneLeft"), 0);
    EXPECT_EQ(AnimationState("sceneRight"), 0);
    // For a view 16 wide each half is 8 wide, so the centres must lie at -12 or less and 12 or
    // more.
    const float halfScreen = h.engine().camera().worldWidth() / 2.0f;
    // Each half is as wide as half the screen: at rest it lies wholly beyond its edge.
    EXPECT_LE(LeftX(), -halfScreen - halfScreen / 2.0f);
    EXPECT_GE(RightX(), halfScreen + halfScreen / 2.0f);
}

TEST_F(LoaderTest, ThemeTouchClosesTheHalvesAndSwitchesHalfASecondLater) {
    OpenMenu();
    ASSERT_TRUE(h.Touch("PlayButton"));
    ASSERT_TRUE(h.Touch("Theme1"));
    EXPECT_EQ(AnimationState("sceneLeft"), 1);
    EXPECT_EQ(AnimationState("sceneRight"), 1);

    // Stops one frame short of the switch; the single step further down is the thirtieth.
    h.Step(29);
    EXPECT_EQ(h.engine().activeSceneIndex(), 0);
    // Closed by now: the halves meet in the middle of the screen.
    const float quarter = h.engine().camera().worldWidth() / 4.0f;
    EXPECT_NEAR(LeftX(), -quarter, 1e-3);
    EXPECT_NEAR(RightX(), quarter, 1e-3);

    h.Step();
    EXPECT_EQ(h.engine().activeSceneIndex(), 1);
    EXPECT_EQ(Loader::instance, nullptr) << "the menu's loader ended with its scene";
}

TEST_F(LoaderTest, UnknownSceneLeavesTheMenuInPlace) {
    OpenMenu();
    Loader::instance->LoadLevel("NoSuchScene");
    // Forty frames outlast the 30-frame wait, so a switch would have happened by now.
    h.Step(40);
    EXPECT_EQ(h.engine().activeSceneIndex(), 0);
}

TEST_F(LoaderTest, RevealOpensTheHalvesAfterTwoSeconds) {
    OpenMenu();
    Loader& loader = *Loader::instance;
    // Closes the halves by hand, so that the reveal has something to open.
    h.Object("sceneLeft").animation()->SetInteger("State", 1);
    h.Object("sceneRight").animation()->SetInteger("State", 1);
    h.Step(30);
    loader.StartCoroutine(loader.DisplayScene());

    // Started between frames: the wait counts from the next frame on.
    h.Step(120);
    EXPECT_EQ(AnimationState("sceneLeft"), 1);
    h.Step();
    EXPECT_EQ(AnimationState("sceneLeft"), 0);
    EXPECT_EQ(AnimationState("sceneRight"), 0);
    h.Step(30);
    EXPECT_LT(LeftX(), -h.engine().camera().worldWidth() / 2.0f);
}

}  // namespace
