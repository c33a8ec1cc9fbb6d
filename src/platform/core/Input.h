#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace platform {

// Input of the current frame. Screen points are in pixels, origin bottom-left.
struct Input {
    std::optional<Vector2> touchReleased;  // release of the primary touch or mouse button
    bool backKeyDown = false;              // Escape on desktop, the back key on phones
    bool quitRequested = false;            // the window was closed
    std::optional<bool> pause;             // true: went to background; false: came back

    void Clear() { *this = Input{}; }
};

}  // namespace platform
