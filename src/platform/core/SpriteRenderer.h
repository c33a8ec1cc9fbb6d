#pragma once

#include "platform/core/Math.h"
#include "platform/core/Sprite.h"

namespace platform {

// Draws one sprite at its object's position, scaled by the object's scale.
// A picture of w x h pixels covers w / pixelsPerUnit x h / pixelsPerUnit scene units.
struct SpriteRenderer {
    SpritePtr sprite;  // none: nothing is drawn
    Color color = Color::white();
    int sortingOrder = 0;       // higher draws later (on top), and is touched first
    Vector2 pivot{0.5f, 0.5f};  // the point of the picture that sits on the object's position
    bool flipX = false;

    // Name of the current sprite, or empty without one.
    const std::string& spriteName() const {
        static const std::string none;
        return sprite ? sprite->name : none;
    }
};

}  // namespace platform
