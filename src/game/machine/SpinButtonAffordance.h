#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

// Greys the spin button while it can be pressed but the balance does not cover the total bet,
// so the player sees before pressing that it cannot spin at this bet (a press then says why).
// Looked at every frame, since the balance, the lines and the bet change in many places.
class SpinButtonAffordance : public platform::Component {
  public:
    static constexpr platform::Color CANNOT_SPIN_TINT{0.45f, 0.45f, 0.45f, 1.0f};

    void Update() override;
};

}  // namespace game
