#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class SceneObject;
}

namespace game {

// Lives on the automatic-spin menu, whose touch area lies behind its choices: a touch that a
// locked choice lets through (its own touch area is off) reaches the menu, and the player is
// told which level opens that choice.
class AutoSpinLockHint : public platform::Component {
  public:
    // Configured with the scene: the choices in the menu's order (5, 10, 20, 30, 50 spins).
    std::vector<platform::SceneObject*> options;

    void OnMenuTouched();
};

}  // namespace game
