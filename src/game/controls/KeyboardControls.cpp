/*
 * Turns key presses into presses of the on-screen buttons. Update tests the keys each frame, and
 * Press runs a button's own onClick once a raycast at its centre has hit that same button.
 */
#include "game/controls/KeyboardControls.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void KeyboardControls::Update() {
    const platform::Input& input = engine().input();
    if (input.KeyDown(platform::Key::Confirm)) {
        // Press reports whether it got through, so the spin button is tried only when the stop
        // button could not be pressed, and one key press never works both.
        if (!Press(stopButton)) {
            Press(spinButton);
        }
    }
    if (input.KeyDown(platform::Key::Left)) {
        Press(lineDecreaseButton);
    }
    if (input.KeyDown(platform::Key::Right)) {
        Press(lineIncreaseButton);
    }
    if (input.KeyDown(platform::Key::Down)) {
        Press(betDecreaseButton);
    }
    if (input.KeyDown(platform::Key::Up)) {
        Press(betIncreaseButton);
    }
}

bool KeyboardControls::Press(platform::SceneObject* button) {
    if (button == nullptr || !button->activeInHierarchy() || button->button() == nullptr) {
        return false;
    }
    const platform::Vector3 centre = engine().camera().WorldToScreenPoint(button->position());
    if (engine().Raycast({centre.x, centre.y}) != button) {
        return false;
    }
    auto handler = button->button()->onClick;  // the handler may change the button
    if (handler) {
        handler();
    }
    return true;
}

}  // namespace game
