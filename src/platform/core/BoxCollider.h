#pragma once

#include "platform/core/Math.h"

namespace platform {

// A touch area. Size and offset are in the object's local units (multiplied by its scale when
// hit-tested). The 2D and 3D flavours differ only in which one a component asks for; an object
// may carry one of each.
struct BoxCollider {
    enum class Flavour { TwoD, ThreeD };
    Flavour flavour = Flavour::TwoD;
    Vector3 size{1.0f, 1.0f, 1.0f};
    Vector3 offset{};
    bool enabled = true;
    bool isTrigger = false;
};

}  // namespace platform
