#pragma once

#include <string_view>

#include "Canvas.h"
#include "Colour.h"
#include "Shapes.h"

namespace baker {

// A heading ribbon with folded tails, its band `width` x `height` centred on (cx, cy), with
// the heading in large light letters. The tails reach 0.1 x width beyond the band each side.
void drawRibbon(Canvas& canvas, double cx, double cy, double width, double height, Rgba colour,
                std::string_view heading, const Metal& trim = GOLD);

// Big letters for headlines: gold by default, a thick dark edge, a glow of `glowColour`.
void drawHeadline(Canvas& canvas, std::string_view text, double cx, double cy, double size,
                  double maxWidth, Rgba glowColour, Rgba top = Rgba::hex(0xFFFBE0),
                  Rgba bottom = Rgba::hex(0xFFB000));

// A dialogue panel filling the canvas: a heading ribbon across the top edge and a plain dark
// middle where the game writes its message in white. With `buttonRow` the bottom 96 pixels
// stay free for the scene's buttons; without, the middle reaches almost to the bottom edge.
void drawDialog(Canvas& canvas, std::string_view heading, Rgba ribbon, bool buttonRow);

}  // namespace baker
