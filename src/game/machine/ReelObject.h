#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

// One symbol on a reel.
class ReelObject : public platform::Component {
  public:
    int objectType = 0;  // symbol kind
    bool isSpin = false;
    float objectSpeed = 0.0f;  // scene units per frame
    platform::Vector3 objDestroyPosition{};

    void Update() override;
    void MoveObject();
};

}  // namespace game
