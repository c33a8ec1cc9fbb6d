/*
 * Paints the themed surfaces and trim that lie behind other pictures: a gradient body with a
 * pattern over it, metal rails and rows of bulbs. A backdrop fills its gradient first and then
 * calls the pattern function, which clips to the rectangle and picks one of three painters by
 * theme number. The painters themselves draw past the rectangle's edges and rely on that clip, so
 * they must be reached through the function that sets it.
 */
#include "Backdrop.h"

#include <cmath>
#include <numbers>

#include "Shapes.h"

namespace baker {
namespace {

// Tufted leather: a diamond quilt with a small stud at every crossing.
void quiltPattern(cairo_t* cr, const ThemeLook& theme, double x, double y, double width,
                  double height, double opacity) {
    // Each diagonal runs as far across as it runs down, so it leans at 45 degrees. Starting at
    // -height lets lines that begin left of the rectangle still cross its lower part.
    constexpr double step = 36.0;
    cairo_set_line_width(cr, 2.0);
    for (double d = -height; d < width + height; d += step) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + height, y + height);
        cairo_move_to(cr, x + d, y + height);
        cairo_line_to(cr, x + d + height, y);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35 * opacity);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    // A second, fainter pass draws one direction only, 1.5 pixels to the right of the dark lines,
    // as a lit edge beside each seam.
    for (double d = -height; d < width + height; d += step) {
        cairo_move_to(cr, x + d + 1.5, y);
        cairo_line_to(cr, x + d + 1.5 + height, y + height);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08 * opacity);
    cairo_stroke(cr);
    for (double row = 0; row * step / 2 < height + step; ++row) {
        // Rows of studs lie 18 pixels apart and odd rows shift by 18, half a step, which staggers
        // them.
        const double offset = std::fmod(row, 2.0) * step / 2;
        for (double column = -1; column * step < width + step; ++column) {
            const double cx = x + column * step + offset;
            const double cy = y + row * step / 2;
            // Without a new sub-path cairo would join each circle to the last one with a straight
            // line. All studs are then filled in one go.
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, 2.2, 0, 2 * std::numbers::pi);
        }
    }
    setSource(cr, theme.trim.mid.withAlpha(0.55 * opacity));
    cairo_fill(cr);
}

// Fish scales: rows of overlapping arcs.
void scalePattern(cairo_t* cr, double x, double y, double width, double height, double opacity) {
    constexpr double radius = 22.0;
    cairo_set_line_width(cr, 1.6);
    // Rows are 16.5 pixels apart while the arcs have a radius of 22, which makes them overlap. Odd
    // rows shift by 22, half of the 44 pixel scale width.
    for (double row = 0; row * radius * 0.75 < height + radius; ++row) {
        const double offset = std::fmod(row, 2.0) * radius;
        for (double column = -1; column * radius * 2 < width + radius * 2; ++column) {
            const double cx = x + column * radius * 2 + offset;
            const double cy = y + row * radius * 0.75;
            cairo_new_sub_path(cr);
            // Cairo's angles grow downwards from the right, so this span is the lower part of the
            // circle and each scale hangs like a U.
            cairo_arc(cr, cx, cy, radius, 0.15 * std::numbers::pi, 0.85 * std::numbers::pi);
        }
    }
    cairo_set_source_rgba(cr, 0.7, 1.0, 1.0, 0.10 * opacity);
    cairo_stroke(cr);
}

// Neon grid with scattered stars, as in a night sky over a city of lights.
void gridPattern(cairo_t* cr, const ThemeLook& theme, double x, double y, double width,
                 double height, double opacity) {
    constexpr double step = 40.0;
    cairo_set_line_width(cr, 1.0);
    for (double gx = x; gx < x + width; gx += step) {
        // The half pixel centres a one-pixel line on a pixel instead of straddling two, given
        // whole coordinates.
        cairo_move_to(cr, gx + 0.5, y);
        cairo_line_to(cr, gx + 0.5, y + height);
    }
    for (double gy = y; gy < y + height; gy += step) {
        cairo_move_to(cr, x, gy + 0.5);
        cairo_line_to(cr, x + width, gy + 0.5);
    }
    setSource(cr, theme.glow.withAlpha(0.09 * opacity));
    cairo_stroke(cr);
    // The seed comes from the size alone, not from the position. A 400 x 300 area seeds with 3700
    // and gets 46 stars.
    Dice dice(static_cast<std::uint32_t>(width * 7 + height * 3));
    const int stars = static_cast<int>(width * height / 2600.0);
    for (int i = 0; i < stars; ++i) {
        const double sx = x + dice.uniform() * width;
        const double sy = y + dice.uniform() * height;
        const double size = dice.between(0.6, 1.8);
        cairo_arc(cr, sx, sy, size, 0, 2 * std::numbers::pi);
        cairo_set_source_rgba(cr, 1, 0.9, 1, dice.between(0.25, 0.8) * opacity);
        // Filled star by star because each has its own opacity; the fill also empties the path for
        // the next circle.
        cairo_fill(cr);
    }
}

}  // namespace

void drawThemePattern(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
                      double height, double opacity) {
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_new_path(cr);
    switch (theme.number) {
        case 1:
            quiltPattern(cr, theme, x, y, width, height, opacity);
            break;
        case 2:
            scalePattern(cr, x, y, width, height, opacity);
            break;
        // Theme 3 lands here, and so does any number other than 1 and 2.
        default:
            gridPattern(cr, theme, x, y, width, height, opacity);
            break;
    }
}

void drawBackdrop(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
                  double height, Rgba top, Rgba bottom) {
    cairo_t* cr = canvas.cr();
    {
        SavedState saved(cr);
        cairo_rectangle(cr, x, y, width, height);
        Pattern body = verticalPattern(y, y + height, top, bottom);
        cairo_set_source(cr, body.get());
        cairo_fill(cr);
    }
    drawThemePattern(canvas, theme, x, y, width, height, 1.0);
}

void drawRail(Canvas& canvas, const Metal& metal, double x, double y, double width, double height) {
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    cairo_rectangle(cr, x, y, width, height);
    Pattern fill = metalPattern(0, y, 0, y + height, metal);
    cairo_set_source(cr, fill.get());
    cairo_fill(cr);
    // This dark strip lies below the given height, so a rail covers height + 2 pixels.
    cairo_rectangle(cr, x, y + height, width, 2.0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
}

void drawBulbRow(Canvas& canvas, double x0, double x1, double y, double spacing, double radius,
                 Rgba first, Rgba second) {
    // As many bulbs as fit, with the leftover split between both ends. From 0 to 100 at spacing 30
    // there are 4 bulbs, at 5, 35, 65 and 95. A span shorter than one spacing gets a single bulb
    // in its middle.
    const int count = static_cast<int>(std::floor((x1 - x0) / spacing)) + 1;
    const double used = (count - 1) * spacing;
    const double start = x0 + ((x1 - x0) - used) / 2.0;
    for (int i = 0; i < count; ++i) {
        drawBulb(canvas, start + i * spacing, y, radius, i % 2 == 0 ? first : second);
    }
}

}  // namespace baker
