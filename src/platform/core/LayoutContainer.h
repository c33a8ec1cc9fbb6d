#pragma once

#include "platform/core/Math.h"

namespace platform {

class SceneObject;

// A layout container of the interface toolkit: given world-space lower-left and upper-right
// bounds, it centres its object between them and stretches the object so that its content
// (`contentSize` scene units at scale 1, pictures and colliders alike) covers them exactly.
// Depth is left as it is: the bounds only say where the container lies on the screen.
class LayoutContainer {
  public:
    LayoutContainer(SceneObject& owner, Vector3 contentSize)
        : owner_(&owner), contentSize_(contentSize) {}

    void SetBounds(Vector3 lowerLeft, Vector3 upperRight);
    bool hasBounds() const { return hasBounds_; }
    Vector3 lowerLeft() const { return lowerLeft_; }
    Vector3 upperRight() const { return upperRight_; }

  private:
    SceneObject* owner_;
    Vector3 contentSize_;
    Vector3 lowerLeft_{};
    Vector3 upperRight_{};
    bool hasBounds_ = false;
};

}  // namespace platform
