/*
 * Animates the scale of a popup frame by frame. The constructor shows the target at the start
 * scale, and each Step moves it on until Step returns false, which ends the GrowPopup routine.
 */
#include "game/controls/PopupGrowth.h"

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace game {

PopupGrowth::PopupGrowth(platform::SceneObject* target) {
    if (target == nullptr) {
        return;
    }
    // Held weakly, so the growth does not keep a destroyed popup alive; Step locks it anew each
    // time.
    target_ = target->weak_from_this();
    target->SetActive(true);
    target->localScale = platform::Vector3::uniform(START_SCALE);
}

bool PopupGrowth::Step(float deltaTime) {
    const std::shared_ptr<platform::SceneObject> target = target_.lock();
    if (progress_ >= 1.0f || target == nullptr || target->isDestroyed()) {
        return false;
    }
    // At 60 frames a second each step adds 4 / 60, or about 0.067, so some 15 steps complete it.
    progress_ += RATE * deltaTime;
    target->localScale = platform::Vector3::Lerp(platform::Vector3::uniform(START_SCALE),
                                                 platform::Vector3::uniform(REST_SCALE), progress_);
    return true;
}

platform::TimedRoutine GrowPopup(platform::Engine& engine, platform::SceneObject* target) {
    PopupGrowth growth(target);
    while (growth.Step(engine.time().deltaTime)) {
        co_await platform::WaitForFrame{};
    }
}

}  // namespace game
