#pragma once

#include <string_view>

#include "Canvas.h"
#include "Colour.h"
#include "Shapes.h"

namespace baker {

struct ButtonLook {
    Rgba body;
    Metal rim = GOLD;
    Rgba glow{0, 0, 0, 0};  // halo round the button, none when transparent
};

// A glossy capsule filling the canvas, less a small margin for its shadow and halo.
void drawPillButton(Canvas& canvas, const ButtonLook& look);

// A glossy round button filling the canvas (the canvas is square).
void drawRoundButton(Canvas& canvas, const ButtonLook& look);

// White letters with a dark edge and shadow, centred on (cx, cy), shrunk to `maxWidth`.
void drawCaption(Canvas& canvas, std::string_view text, double cx, double cy, double size,
                 double maxWidth, Rgba edge);

// Icons, white with a dark edge, centred on (cx, cy) and about `size` pixels across.
enum class Icon { Plus, Minus, Cross, Back, Next, Previous, SpeakerOn, SpeakerOff, Film, History };
void drawIcon(Canvas& canvas, Icon icon, double cx, double cy, double size, Rgba edge);

}  // namespace baker
