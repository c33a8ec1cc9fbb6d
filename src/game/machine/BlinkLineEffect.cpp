/*
 * Runs an endless blink as a chain of short coroutines: each waits, flips the shared flag, sets
 * the sprite's alpha and starts its successor.
 */
#include "game/machine/BlinkLineEffect.h"

#include "platform/core/SceneObject.h"
#include "platform/run/RunValue.h"

namespace game {

namespace {
constexpr float kBlinkSeconds = 0.2f;
}

thread_local bool BlinkLineEffect::isBlink = platform::RunValue(isBlink, false);

void BlinkLineEffect::Start() {
    StartCoroutine("BlinkLine", BlinkLine());
}

platform::TimedRoutine BlinkLineEffect::BlinkLine() {
    co_await platform::WaitForSeconds{kBlinkSeconds};
    float alpha = 0.0f;
    // The flag starts false, so the first step, at 0.2 s, hides the sprite and the second shows
    // it.
    if (isBlink) {
        isBlink = false;
        alpha = 1.0f;
    } else {
        isBlink = true;
    }
    if (platform::SpriteRenderer* renderer = gameObject().sprite()) {
        renderer->color = platform::Color::white(alpha);
    }
    StartCoroutine("BlinkLine", BlinkLine());
}

}  // namespace game
