/*
 * Checks that UILayoutManager stretches a one-unit square over what the camera shows, and does so
 * again when the window changes. Background builds the object with its collider, layout and
 * camera, one frame applies the size, and raycasts near the screen's corners show that touches
 * reach the stretched collider.
 */
#include "game/services/UILayoutManager.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/LayoutContainer.h"
#include "platform/core/SceneObject.h"
#include "support/Harness.h"

namespace {

using game::UILayoutManager;
using platform::Vector3;

// The container's content: one scene unit square, stretched over the screen.
platform::SceneObject& Background(platform::Engine& engine) {
    platform::SceneObject& object = engine.CreateObject("background");
    object.AddCollider({1.0f, 1.0f, 1.0f});
    auto& manager = object.AddComponent<UILayoutManager>();
    // The camera and the layout are handed over after the component is added but before the first
    // Step, the frame in which the stretching is expected.
    manager._UICamera = &engine.camera();
    manager.background = &object.AddLayout({1.0f, 1.0f, 1.0f});
    return object;
}

TEST(UILayoutManagerTest, StretchesItsLayoutOverTheWholeScreenAndFollowsItsSize) {
    testing_support::Harness h;
    h.engine().camera().minimumWorldWidth = 25.6f;
    platform::SceneObject& object = Background(h.engine());
    // The instance is set as soon as the component is added, before any frame has run.
    EXPECT_EQ(UILayoutManager::instance, object.GetComponent<UILayoutManager>());
    h.Step();

    const platform::LayoutContainer& layout = *object.layout();
    const platform::Camera& camera = h.engine().camera();
    EXPECT_EQ(layout.lowerLeft(), camera.ScreenToWorldPoint({0.0f, 0.0f, -3.0f}));
    EXPECT_EQ(layout.upperRight(), camera.ScreenToWorldPoint({1280.0f, 720.0f, -3.0f}));
    EXPECT_FLOAT_EQ(object.localScale.x, 25.6f);
    // 25.6 units across 1280 pixels give 25.6 * 720 / 1280 = 14.4 units of height.
    EXPECT_FLOAT_EQ(object.localScale.y, 14.4f);
    EXPECT_EQ(h.engine().Raycast({1.0f, 1.0f}), &object);
    EXPECT_EQ(h.engine().Raycast({1279.0f, 719.0f}), &object);

    // A narrower window shows the same width and more height.
    h.backend().screenWidth = 800;
    h.backend().screenHeight = 1000;
    h.Step();
    EXPECT_FLOAT_EQ(object.localScale.x, 25.6f);
    // The same width over 800 pixels gives 25.6 * 1000 / 800 = 32 units of height.
    EXPECT_FLOAT_EQ(object.localScale.y, 32.0f);
    EXPECT_EQ(h.engine().Raycast({799.0f, 999.0f}), &object);
}

}  // namespace
