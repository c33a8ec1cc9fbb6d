/*
 * Checks the timed hiding and showing of a sprite through its alpha, counted in frames on the
 * headless harness. The on/off flag is static and so shared by the effects, which makes the result
 * depend on how many of them run.
 */
#include <gtest/gtest.h>

#include "game/machine/BlinkLineEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"

namespace {

using game::BlinkLineEffect;
using testing_support::Harness;

platform::SceneObject& Blinking(Harness& h, const char* name) {
    platform::SceneObject& object = h.engine().CreateObject(name);
    object.AddSprite(nullptr, 0);
    object.AddComponent<BlinkLineEffect>();
    return object;
}

// Its first run is in frame 0; every 12 frames (0.2 s) a step.
TEST(BlinkLineEffectTest, ASingleSpriteIsHiddenAndShownInTurnEveryFifthOfASecond) {
    Harness h;
    // The static flag outlives a harness, so each test resets it to make the first step hide.
    BlinkLineEffect::isBlink = false;
    platform::SceneObject& line = Blinking(h, "line");
    const float expected[] = {0.0f, 1.0f, 0.0f, 1.0f};
    h.Step(12);
    EXPECT_FLOAT_EQ(line.sprite()->color.a, 1.0f) << "untouched before the first step";
    for (float alpha : expected) {
        h.Step(12);
        EXPECT_FLOAT_EQ(line.sprite()->color.a, alpha);
        EXPECT_FLOAT_EQ(line.sprite()->color.r, 1.0f);
    }
}

// The first effect finds the flag false, hides its sprite and flips it; the second finds it true,
// shows its sprite and flips it back. Every step thus begins from false again.
TEST(BlinkLineEffectTest, TwoSpritesShareTheFlagAndSoNeitherChanges) {
    Harness h;
    BlinkLineEffect::isBlink = false;
    platform::SceneObject& first = Blinking(h, "first");
    platform::SceneObject& second = Blinking(h, "second");
    // Runs frame 0, so that each following block of 12 frames ends on a step.
    h.Step(1);
    for (int step = 0; step < 4; ++step) {
        h.Step(12);
        EXPECT_FLOAT_EQ(first.sprite()->color.a, 0.0f);
        EXPECT_FLOAT_EQ(second.sprite()->color.a, 1.0f);
    }
}

}  // namespace
