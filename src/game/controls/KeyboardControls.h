#pragma once

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
}

namespace game {

// Desktop play from the keyboard on the machine screen: Space or Enter presses the stop button
// while a run of automatic spins shows it and the spin button otherwise, Left and Right the line
// buttons, Up and Down the bet buttons. A key presses its button only when a touch on it would
// reach it, so keys follow every rule the buttons do (nothing while the reels turn or a popup
// covers the machine).
class KeyboardControls : public platform::Component {
  public:
    // Configured with the scene.
    platform::SceneObject* spinButton = nullptr;
    platform::SceneObject* stopButton = nullptr;
    platform::SceneObject* lineDecreaseButton = nullptr;
    platform::SceneObject* lineIncreaseButton = nullptr;
    platform::SceneObject* betDecreaseButton = nullptr;
    platform::SceneObject* betIncreaseButton = nullptr;

    void Update() override;

  private:
    // Presses `button` as a touch on its centre would; false when the touch would not reach it.
    bool Press(platform::SceneObject* button);
};

}  // namespace game
