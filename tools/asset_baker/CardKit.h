#pragma once

#include <string_view>

#include "Canvas.h"
#include "Colour.h"
#include "Theme.h"

namespace baker {

// The suits of the double-up faces in face order: 0 spades and 2 clubs black, 1 hearts and
// 3 diamonds red.
inline constexpr std::string_view SUIT_GLYPHS[4] = {"♠", "♥", "♣", "♦"};
inline constexpr Rgba CARD_BLACK = Rgba::hex(0x16161C);
inline constexpr Rgba CARD_RED = Rgba::hex(0xD3102A);
inline Rgba suitColour(int face) {
    return face % 2 == 0 ? CARD_BLACK : CARD_RED;
}

// The rounded outline of a playing card filling the canvas less a margin for its shadow.
void cardPath(const Canvas& canvas, cairo_t* cr);

// A card's white face with its shadow and a fine frame in the theme's trim; the caller draws
// the motif.
void drawCardFace(Canvas& canvas, const ThemeLook& theme);

// A card's back in the theme's colours: a lattice over the body and the theme's emblem.
void drawCardBack(Canvas& canvas, const ThemeLook& theme);

}  // namespace baker
