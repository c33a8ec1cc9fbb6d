#pragma once

#include "Canvas.h"

namespace baker {

// Draws symbol `kind` (0..11) of `theme` as a square tile of `size` pixels with its top-left
// corner at (x, y). The reel pictures use the catalogue's symbol size; the pay table, the
// instructions and the menu's theme cards reuse the same art at smaller sizes.
void drawSymbol(Canvas& canvas, int theme, int kind, double x, double y, double size);

// The word written on the special tiles: "WILD", "SCATTER", "BONUS"; empty for other kinds.
const char* specialWord(int kind);

}  // namespace baker
