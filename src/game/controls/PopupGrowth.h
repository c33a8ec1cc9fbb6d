#pragma once

#include <memory>

#include "platform/core/TimedRoutine.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {

// How every popup of the game appears: shown at a tenth of its size, it grows to 1.2 times its
// size, where it rests, its progress growing by four times the frame time each frame (about
// 0.25 s). A popup destroyed meanwhile ends the growth.
class PopupGrowth {
  public:
    static constexpr float START_SCALE = 0.1f;
    static constexpr float REST_SCALE = 1.2f;
    static constexpr float RATE = 4.0f;

    // Shows `target` (may be none) at the start scale.
    explicit PopupGrowth(platform::SceneObject* target);
    // One frame's growth; false, doing nothing, once the growth is over or the target is gone.
    // The caller waits a frame after each true.
    bool Step(float deltaTime);

  private:
    std::weak_ptr<platform::SceneObject> target_;
    float progress_ = 0.0f;
};

// The growth alone, as a routine of the component that starts it.
platform::TimedRoutine GrowPopup(platform::Engine& engine, platform::SceneObject* target);

}  // namespace game
