/*
 * Builds the vector shapes and shaded ornaments that the pictures are put together from.
 * roundedRect and starPath only append to the current path of a cairo context, while metalPattern
 * and verticalPattern return gradients for the caller to set as source. The functions that take a
 * Canvas paint at once: a shadow or halo, where there is one, goes down first through a callback
 * that draws the shape on the context it is given, and the solid layers follow from back to front.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Glow.h"

namespace baker {

void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // The radius is cut to half the shorter side so that opposite corners cannot overlap: 100 by
    // 22 with radius 24 gives 11, which makes both ends half circles.
    const double r = std::min({radius, width / 2.0, height / 2.0});
    constexpr double quarter = std::numbers::pi / 2.0;
    // A new sub-path keeps the first arc from being joined to an earlier current point, yet leaves
    // shapes already in the path. drawInset relies on both to cut a hole in a rectangle.
    cairo_new_sub_path(cr);
    // cairo_arc first draws a line from the current point to its own start, so taking the corners
    // clockwise from the top right also produces the straight sides.
    cairo_arc(cr, x + width - r, y + r, r, -quarter, 0.0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0.0, quarter);
    cairo_arc(cr, x + r, y + height - r, r, quarter, 2.0 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2.0 * quarter, 3.0 * quarter);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner,
              double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The turn of -pi / 2 puts vertex 0 at the top, because y grows downwards. Five points
        // give ten vertices 36 degrees apart, the even ones on the outer radius and the odd ones
        // on the inner.
        const double angle = rotation - std::numbers::pi / 2.0 + i * std::numbers::pi / points;
        const double radius = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + radius * std::cos(angle), cy + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

Pattern metalPattern(double x0, double y0, double x1, double y1, const Metal& metal) {
    Pattern pattern = linearPattern(x0, y0, x1, y1);
    addStop(pattern.get(), 0.00, metal.light);
    addStop(pattern.get(), 0.22, metal.mid.lighter(0.25));
    addStop(pattern.get(), 0.48, metal.mid);
    addStop(pattern.get(), 0.52, metal.dark);
    addStop(pattern.get(), 0.78, metal.mid);
    addStop(pattern.get(), 1.00, metal.light.darker(0.1));
    return pattern;
}

Pattern verticalPattern(double y0, double y1, Rgba top, Rgba bottom) {
    Pattern pattern = linearPattern(0, y0, 0, y1);
    addStop(pattern.get(), 0.0, top);
    addStop(pattern.get(), 1.0, bottom);
    return pattern;
}

void drawPanel(Canvas& canvas, double x, double y, double width, double height,
               const PanelStyle& style) {
    cairo_t* cr = canvas.cr();
    const double rim = style.rimWidth;
    if (style.shadowOpacity > 0.0) {
        softShadow(
            canvas,
            [&](cairo_t* target) {
                roundedRect(target, x + 2, y + 4, width - 4, height - 6, style.radius);
                cairo_fill(target);
            },
            10.0, 6.0, style.shadowOpacity);
    }
    SavedState saved(cr);
    roundedRect(cr, x, y, width, height, style.radius);
    Pattern rimFill = metalPattern(x, y, x + width * 0.25, y + height, style.rim);
    cairo_set_source(cr, rimFill.get());
    cairo_fill(cr);

    const double innerX = x + rim;
    const double innerY = y + rim;
    const double innerWidth = width - 2 * rim;
    const double innerHeight = height - 2 * rim;
    // Taking the rim off the radius keeps both outlines concentric, so the metal band is equally
    // wide round the corners: 24 - 6 = 18. A rim wider than the radius would make this negative,
    // hence the floor of 2.
    const double innerRadius = std::max(2.0, style.radius - rim);
    roundedRect(cr, innerX, innerY, innerWidth, innerHeight, innerRadius);
    Pattern body = verticalPattern(innerY, innerY + innerHeight, style.top, style.bottom);
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);

    if (style.glossOpacity > 0.0) {
        // The gradient reaches zero opacity at 45 percent of the inner height, while the shape
        // starts 3 units lower and so ends 3 units later. The sheen therefore has no visible lower
        // edge.
        roundedRect(cr, innerX + 3, innerY + 3, innerWidth - 6, innerHeight * 0.45, innerRadius);
        Pattern gloss = verticalPattern(innerY, innerY + innerHeight * 0.45,
                                        Rgba{1, 1, 1, style.glossOpacity}, Rgba{1, 1, 1, 0});
        cairo_set_source(cr, gloss.get());
        cairo_fill(cr);
    }
    roundedRect(cr, x + 1, y + 1, width - 2, height - 2, style.radius);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void drawInset(Canvas& canvas, double x, double y, double width, double height, double radius,
               Rgba fill, Rgba edge) {
    cairo_t* cr = canvas.cr();
    {
        SavedState saved(cr);
        roundedRect(cr, x, y, width, height, radius);
        Pattern body = verticalPattern(y, y + height, fill.darker(0.35), fill);
        cairo_set_source(cr, body.get());
        cairo_fill(cr);
    }
    // The inner shadow: the area around the slot, blurred and kept inside the slot.
    {
        SavedState saved(cr);
        roundedRect(cr, x, y, width, height, radius);
        // The clip has to end with this block: the rim stroked afterwards lies just outside the
        // slot and would be cut away.
        cairo_clip(cr);
        paintBlurred(
            canvas,
            [&](cairo_t* target) {
                cairo_rectangle(target, x - 40, y - 40, width + 80, height + 80);
                // The hole starts 3 units below the slot's top and ends 1 unit below its bottom,
                // so the shadow is heavy along the top edge and faint along the bottom, as if lit
                // from above.
                roundedRect(target, x, y + 3, width, height - 2, radius);
                // Both outlines run clockwise, so the default winding rule would fill the hole as
                // well; even-odd leaves it open.
                cairo_set_fill_rule(target, CAIRO_FILL_RULE_EVEN_ODD);
                cairo_fill(target);
            },
            5.0, Rgba{0, 0, 0, 0.85});
    }
    SavedState saved(cr);
    roundedRect(cr, x - 1, y - 1, width + 2, height + 2, radius + 1);
    Pattern rim = verticalPattern(y, y + height, Rgba{0, 0, 0, 0.6}, edge);
    cairo_set_source(cr, rim.get());
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void drawBulb(Canvas& canvas, double cx, double cy, double radius, Rgba colour) {
    cairo_t* cr = canvas.cr();
    glow(
        canvas,
        [&](cairo_t* target) {
            cairo_arc(target, cx, cy, radius * 1.1, 0, 2 * std::numbers::pi);
            cairo_fill(target);
        },
        colour.withAlpha(0.8), radius * 1.6, 1.4);
    SavedState saved(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    Pattern body =
        radialPattern(cx - radius * 0.3, cy - radius * 0.3, radius * 0.1, cx, cy, radius);
    addStop(body.get(), 0.0, Rgba{1, 1, 1, 1});
    addStop(body.get(), 0.45, colour.lighter(0.45));
    addStop(body.get(), 1.0, colour.darker(0.25));
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    setSource(cr, colour.darker(0.6).withAlpha(0.8));
    cairo_set_line_width(cr, std::max(0.8, radius * 0.15));
    cairo_stroke(cr);
}

void drawGem(Canvas& canvas, double cx, double cy, double radius, Rgba colour) {
    cairo_t* cr = canvas.cr();
    discShadow(canvas, cx, cy, radius, radius * 0.5, radius * 0.25, 0.6);
    SavedState saved(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    Pattern body =
        radialPattern(cx - radius * 0.35, cy - radius * 0.4, radius * 0.05, cx, cy, radius);
    addStop(body.get(), 0.0, colour.lighter(0.85));
    addStop(body.get(), 0.35, colour.lighter(0.2));
    addStop(body.get(), 0.8, colour.darker(0.35));
    addStop(body.get(), 1.0, colour.darker(0.6));
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    // Facets: a small inner octagon catches the light.
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double angle = i * std::numbers::pi / 4.0 + std::numbers::pi / 8.0;
        cairo_line_to(cr, cx + radius * 0.55 * std::cos(angle),
                      cy + radius * 0.55 * std::sin(angle));
    }
    cairo_close_path(cr);
    setSource(cr, Rgba{1, 1, 1, 0.22});
    cairo_set_line_width(cr, std::max(0.6, radius * 0.08));
    cairo_stroke(cr);
    cairo_arc(cr, cx - radius * 0.35, cy - radius * 0.38, radius * 0.18, 0, 2 * std::numbers::pi);
    setSource(cr, Rgba{1, 1, 1, 0.85});
    cairo_fill(cr);
}

void drawRays(Canvas& canvas, double cx, double cy, double radius, int count, Rgba colour,
              double rotation) {
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    // A ray takes one wedge and the gap beside it another, so the rays cover half the circle: 14
    // of them are about 12.9 degrees wide and 25.7 degrees apart.
    const double wedge = std::numbers::pi / count;
    for (int i = 0; i < count; ++i) {
        const double angle = rotation + i * 2.0 * wedge;
        // The wedges gather in one path that is filled once, so the path must be empty on entry.
        // drawSpecial ensures this because cairo_clip consumes its path.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, radius, angle - wedge * 0.5, angle + wedge * 0.5);
        cairo_close_path(cr);
    }
    Pattern fade = radialPattern(cx, cy, 0, cx, cy, radius);
    addStop(fade.get(), 0.0, colour);
    addStop(fade.get(), 0.55, colour.withAlpha(colour.a * 0.5));
    addStop(fade.get(), 1.0, colour.withAlpha(0));
    cairo_set_source(cr, fade.get());
    cairo_fill(cr);
}

void drawNeonLine(Canvas& canvas, double x0, double y0, double x1, double y1, Rgba colour) {
    cairo_t* cr = canvas.cr();
    const auto tube = [&](cairo_t* target) {
        cairo_new_path(target);
        cairo_move_to(target, x0, y0);
        cairo_line_to(target, x1, y1);
        cairo_set_line_width(target, 4.0);
        cairo_set_line_cap(target, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(target);
    };
    glow(canvas, tube, colour.withAlpha(0.9), 9.0, 1.6);
    SavedState saved(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setSource(cr, colour.lighter(0.3));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    setSource(cr, colour.lighter(0.85));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void drawTwinkle(Canvas& canvas, double cx, double cy, double radius, Rgba colour) {
    cairo_t* cr = canvas.cr();
    const auto shape = [&](cairo_t* target) {
        cairo_new_path(target);
        const double waist = radius * 0.16;
        cairo_move_to(target, cx, cy - radius);
        // Both control points of a side are the same spot near the centre, which pulls the side
        // inwards. With radius 10 the waist is 1.6, and the upper right side passes 2.45 units
        // right of and above the centre at its midpoint.
        cairo_curve_to(target, cx + waist, cy - waist, cx + waist, cy - waist, cx + radius, cy);
        cairo_curve_to(target, cx + waist, cy + waist, cx + waist, cy + waist, cx, cy + radius);
        cairo_curve_to(target, cx - waist, cy + waist, cx - waist, cy + waist, cx - radius, cy);
        cairo_curve_to(target, cx - waist, cy - waist, cx - waist, cy - waist, cx, cy - radius);
        cairo_close_path(target);
        cairo_fill(target);
    };
    glow(canvas, shape, colour.withAlpha(0.9), radius * 0.5, 1.5);
    SavedState saved(cr);
    Pattern core = radialPattern(cx, cy, 0, cx, cy, radius);
    addStop(core.get(), 0.0, Rgba{1, 1, 1, 1});
    addStop(core.get(), 0.4, colour.lighter(0.6));
    addStop(core.get(), 1.0, colour.withAlpha(0.6));
    cairo_set_source(cr, core.get());
    shape(cr);
}

double Dice::uniform() {
    // A xorshift step changes state_ in place, so results depend on the order and number of calls:
    // one extra call shifts the values that later callers get. Seed 0 starts at state 1, which
    // becomes 270369 and returns about 0.016.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The low 24 bits are divided by 2^24, so 0 is possible but 1 is not.
    return (state_ & 0xFFFFFF) / static_cast<double>(0x1000000);
}

}  // namespace baker
