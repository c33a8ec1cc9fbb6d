#pragma once

#include "platform/core/Component.h"

namespace platform {
struct TextLabel;
}

namespace game {

// One egg of the egg-pick bonus: the number it hides and the label that shows it once opened.
// The egg's object also carries its sprite and its touch collider.
class Egg : public platform::Component {
  public:
    static constexpr int NO_NUMBER = -1;
    static constexpr const char* TAG = "Egg";

    int GeneratedNo = NO_NUMBER;  // 1 for the four eggs that add nothing, else 2 and up

    // Configured with the scene.
    platform::TextLabel* lblDisplayNo = nullptr;  // empty until the egg is opened

    void Awake() override;
    void OnEnable() override;

    void DisplayEggNumber();
};

}  // namespace game
