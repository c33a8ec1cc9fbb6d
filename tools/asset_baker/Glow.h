#pragma once

#include <functional>
#include <numbers>

#include "Canvas.h"
#include "Colour.h"

namespace baker {

// Draws a shape in any opaque colour; only its coverage is used.
using Painter = std::function<void(cairo_t*)>;

// Paints `shape` (with the canvas's current transform) into a scratch layer, blurs its
// coverage by about `radius` pixels and lays `colour` through it, moved by (dx, dy) pixels.
// `strength` above 1 thickens a thin glow. Cairo has no blur of its own, and soft shadows and
// glows are what make the pictures read as polished rather than flat.
void paintBlurred(Canvas& canvas, const Painter& shape, double radius, Rgba colour, double dx = 0.0,
                  double dy = 0.0, double strength = 1.0);

// The common cases of the above.
inline void softShadow(Canvas& canvas, const Painter& shape, double radius = 8.0, double dy = 4.0,
                       double opacity = 0.55) {
    paintBlurred(canvas, shape, radius, Rgba{0, 0, 0, opacity}, 0.0, dy);
}
// The shadow of a disc of `discRadius` centred on (cx, cy).
inline void discShadow(Canvas& canvas, double cx, double cy, double discRadius, double radius,
                       double dy, double opacity) {
    softShadow(
        canvas,
        [&](cairo_t* target) {
            cairo_arc(target, cx, cy, discRadius, 0, 2 * std::numbers::pi);
            cairo_fill(target);
        },
        radius, dy, opacity);
}
inline void glow(Canvas& canvas, const Painter& shape, Rgba colour, double radius = 10.0,
                 double strength = 1.6) {
    paintBlurred(canvas, shape, radius, colour, 0.0, 0.0, strength);
}

}  // namespace baker
