/*
 * Places a container's object over a world-space rectangle by setting its position and local scale
 * through the scene object. The owner's depth and z scale are kept.
 */
#include "platform/core/LayoutContainer.h"

#include <cmath>

#include "platform/core/SceneObject.h"

namespace platform {

void LayoutContainer::SetBounds(Vector3 lowerLeft, Vector3 upperRight) {
    lowerLeft_ = lowerLeft;
    upperRight_ = upperRight;
    hasBounds_ = true;

    const Vector3 centre = (lowerLeft + upperRight) * 0.5f;
    owner_->setPosition({centre.x, centre.y, owner_->position().z});
    // The stretch is a world scale; a parent's scale is divided out.
    const Vector3 parentScale =
        owner_->parent() != nullptr ? owner_->parent()->lossyScale() : Vector3::one();
    // Bounds 6 wide over content 3 wide need world scale 2; under a parent scaled by 2 the local
    // factor is 6 / 3 / 2 = 1.
    const auto stretch = [](float span, float content, float parent) {
        // Avoids dividing by zero; the axis then gets scale 1.
        if (content <= 0.0f || parent == 0.0f) {
            return 1.0f;
        }
        // Swapped corners give a negative span, which must not mirror the object.
        return std::abs(span) / content / parent;
    };
    owner_->localScale = {stretch(upperRight.x - lowerLeft.x, contentSize_.x, parentScale.x),
                          stretch(upperRight.y - lowerLeft.y, contentSize_.y, parentScale.y),
                          owner_->localScale.z};
}

}  // namespace platform
