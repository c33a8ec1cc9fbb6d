#pragma once

#include "Canvas.h"
#include "Theme.h"

namespace baker {

// Fills a rectangle with the theme's body: a vertical gradient from `top` to `bottom` and the
// theme's surface pattern over it (quilted leather, fish scales or a neon grid).
void drawBackdrop(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
                  double height, Rgba top, Rgba bottom);

// Only the theme's surface pattern, clipped to the rectangle, at `opacity`.
void drawThemePattern(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
                      double height, double opacity);

// A horizontal metal rail with a bright edge, as used between the parts of a cabinet.
void drawRail(Canvas& canvas, const Metal& metal, double x, double y, double width, double height);

// A row of marquee bulbs from x0 to x1 at height y, every `spacing` pixels; every other bulb
// takes the second colour so the row reads as chasing lights.
void drawBulbRow(Canvas& canvas, double x0, double x1, double y, double spacing, double radius,
                 Rgba first, Rgba second);

}  // namespace baker
