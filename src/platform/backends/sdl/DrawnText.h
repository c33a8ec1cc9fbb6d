#pragma once

#include <cstdint>
#include <string>

#include "platform/backends/sdl/PixelRect.h"

namespace platform {

// A text label as a frame drew it, for tools that check what a player can read: where its
// rendering landed (screen pixels, origin top-left, may reach off the screen), its colour and
// alpha, and what it was drawn with to stand out from what lies behind it.
struct DrawnText {
    std::string text;
    PixelRect rect;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    bool shadowed = false;
    bool outlined = false;
    // Wholly behind an opaque picture drawn later (a panel over the screen), so nobody sees it.
    bool hidden = false;
};

}  // namespace platform
