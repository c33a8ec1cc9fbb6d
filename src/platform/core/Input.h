#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace platform {

// Keys of a desktop keyboard that play the game, apart from the back key.
enum class Key : unsigned {
    Confirm = 1u << 0,  // Space or Enter
    Left = 1u << 1,
    Right = 1u << 2,
    Up = 1u << 3,
    Down = 1u << 4,
};

// Input of the current frame. Screen points are in pixels, origin bottom-left.
struct Input {
    std::optional<Vector2> touchReleased;  // release of the primary touch or mouse button
    bool backKeyDown = false;              // Escape on desktop, the back key on phones
    bool quitRequested = false;            // the window was closed
    std::optional<bool> pause;             // true: went to background; false: came back
    unsigned keysDown = 0;                 // `Key`s pressed in this frame
    std::optional<Vector2> pointer;        // where the mouse rests over the screen, if it does

    bool KeyDown(Key key) const { return (keysDown & static_cast<unsigned>(key)) != 0; }
    void PressKey(Key key) { keysDown |= static_cast<unsigned>(key); }
    void Clear() { *this = Input{}; }
};

}  // namespace platform
