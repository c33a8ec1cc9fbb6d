#include "game/scenes/SceneTransition.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/menus/Loader.h"
#include "game/scenes/AssetCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

// In front of everything, popups included: the transition hides the whole screen.
constexpr int kTransitionOrder = 500;
constexpr int kHalfWidthPixels = 640;
// A little under the loader's wait, so the screen is covered before the scene is replaced.
constexpr float kSlideSeconds = 0.4f;
// Scene units the halves keep beyond the screen edge while at rest.
constexpr float kRestMargin = 0.5f;

// side: -1 for the left half, +1 for the right one.
void SlideHalf(platform::SceneObject& half, const platform::AnimationState& state, float dt,
               float side) {
    const float screenWidth = half.engine().camera().worldWidth();
    const float pictureWidth = static_cast<float>(kHalfWidthPixels) / assets::PIXELS_PER_UNIT;
    // Each half covers its side of the screen whatever the screen's shape.
    half.localScale.x = std::max(1.0f, screenWidth / 2.0f / pictureWidth);
    const float halfCover = pictureWidth * half.localScale.x;
    const float closedX = side * halfCover / 2.0f;
    const float openX = side * (screenWidth / 2.0f + halfCover / 2.0f + kRestMargin);
    const float targetX =
        state.GetInteger(Loader::STATE_PARAMETER) == Loader::STATE_CLOSE ? closedX : openX;
    const float speed = std::abs(openX - closedX) / kSlideSeconds;
    const float step = speed * dt;
    const float x = half.localPosition.x;
    half.localPosition.x = x + std::clamp(targetX - x, -step, step);
}

platform::SceneObject& BuildHalf(platform::Engine& engine, platform::SceneObject& parent,
                                 std::string name, const char* picture, float side) {
    platform::SceneObject& half = engine.CreateObject(std::move(name), &parent);
    half.AddSprite(engine.resources().LoadSprite(picture), kTransitionOrder);
    const float pictureWidth = static_cast<float>(kHalfWidthPixels) / assets::PIXELS_PER_UNIT;
    half.localPosition = {
        side * (engine.camera().worldWidth() / 2.0f + pictureWidth / 2.0f + kRestMargin), 0.0f,
        0.0f};
    platform::AnimationState& animation = half.AddAnimation();
    animation.enabled = true;
    animation.SetInteger(Loader::STATE_PARAMETER, Loader::STATE_REST);
    animation.driver = [side](platform::SceneObject& object, platform::AnimationState& state,
                              float dt) { SlideHalf(object, state, dt, side); };
    return half;
}

}  // namespace

platform::SceneObject& BuildSceneTransition(platform::Engine& engine) {
    platform::SceneObject& root = engine.CreateObject("Loader");
    auto& loader = root.AddComponent<Loader>();
    loader.sceneLeft = &BuildHalf(engine, root, "sceneLeft", "Common/UI/transition_left", -1.0f);
    loader.sceneRight = &BuildHalf(engine, root, "sceneRight", "Common/UI/transition_right", 1.0f);
    return root;
}

}  // namespace game
