#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {

// A text drawn in the scene. "\n" is a line break. Sizes are in scene units.
struct TextLabel {
    enum class Align { Left, Center, Right };
    std::string text;
    Color color = Color::white();
    float fontSize = 0.5f;  // height of a line, scene units
    Align align = Align::Center;
    bool bold = true;
    bool shadow = true;
    // A dark rim round every letter, for text over a background that is light in some places
    // and dark in others.
    bool outline = false;
    float maxWidth = 0.0f;  // wrap width in scene units; 0: no wrapping
    int sortingOrder = 0;
};

}  // namespace platform
