#pragma once

#include <cstdint>

#include "Canvas.h"
#include "Colour.h"

namespace baker {

// Three tones of a polished metal: the highlight, the body and the shade.
struct Metal {
    Rgba light;
    Rgba mid;
    Rgba dark;
};

inline constexpr Metal GOLD{Rgba::hex(0xFFF4B8), Rgba::hex(0xE9B640), Rgba::hex(0x7A4E0E)};
inline constexpr Metal SILVER{Rgba::hex(0xFFFFFF), Rgba::hex(0xB8C4D0), Rgba::hex(0x4A5560)};

// A rectangle whose corners are quarter circles of `radius`.
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);

// A star of `points` tips; `rotation` 0 puts a tip straight up.
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double rotation = 0.0);

// A gradient across the line from (x0, y0) to (x1, y1) with a bright band and a dark band,
// the usual look of polished metal in games.
Pattern metalPattern(double x0, double y0, double x1, double y1, const Metal& metal);

// A two-colour vertical gradient from `top` at y0 to `bottom` at y1.
Pattern verticalPattern(double y0, double y1, Rgba top, Rgba bottom);

struct PanelStyle {
    Rgba top = Rgba::hex(0x3A1020);
    Rgba bottom = Rgba::hex(0x12040A);
    Metal rim = GOLD;
    double rimWidth = 6.0;
    double radius = 24.0;
    double shadowOpacity = 0.55;  // 0: no drop shadow (for pictures that fill their canvas)
    double glossOpacity = 0.10;   // light sheen over the upper half of the body
};

// A framed panel: drop shadow, metal rim, body gradient, sheen and a fine inner line.
void drawPanel(Canvas& canvas, double x, double y, double width, double height,
               const PanelStyle& style);

// A recessed dark slot with an inner shadow, where labels are written.
void drawInset(Canvas& canvas, double x, double y, double width, double height, double radius,
               Rgba fill, Rgba edge);

// A marquee light bulb with its halo.
void drawBulb(Canvas& canvas, double cx, double cy, double radius, Rgba colour);

// A round faceted stud.
void drawGem(Canvas& canvas, double cx, double cy, double radius, Rgba colour);

// Sun rays from (cx, cy) fading out at `radius`.
void drawRays(Canvas& canvas, double cx, double cy, double radius, int count, Rgba colour,
              double rotation = 0.0);

// A lit neon tube from (x0, y0) to (x1, y1): a wide soft glow round a bright thin core.
void drawNeonLine(Canvas& canvas, double x0, double y0, double x1, double y1, Rgba colour);

// A four-pointed twinkle with a soft halo.
void drawTwinkle(Canvas& canvas, double cx, double cy, double radius, Rgba colour);

// Repeatable decoration positions: the same pictures every bake.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double uniform();  // 0..1
    double between(double low, double high) { return low + (high - low) * uniform(); }

  private:
    std::uint32_t state_;
};

}  // namespace baker
