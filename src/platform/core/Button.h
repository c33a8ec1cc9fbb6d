#pragma once

#include <functional>

#include "platform/core/Sprite.h"

namespace platform {

// Fires its handler when a touch is released on its object's collider (the front-most one).
struct Button {
    std::function<void()> onClick;
};

// A switch that flips on every touch and shows one of two sprites.
struct Toggle {
    bool isOn = true;
    SpritePtr onSprite;
    SpritePtr offSprite;
    std::function<void(bool)> onValueChanged;
};

// A scrollable area; the game only grows its content.
struct ScrollArea {
    float contentLength = 0.0f;
};

}  // namespace platform
