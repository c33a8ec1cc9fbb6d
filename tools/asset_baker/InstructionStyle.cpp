/*
 * Paints the cards and numbered medallions of the instruction pages with cairo, and derives their
 * text look from the theme. Both drawing functions lay a shadow first and the body over it, and
 * hold the cairo state in a scoped guard while they set sources and line widths. The heading style
 * and the markup colour both use the trim's middle tone, so drawn headings and accented paragraph
 * text go together.
 */
#include "InstructionStyle.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "Glow.h"
#include "Shapes.h"

namespace baker {

void drawCard(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
              double height) {
    cairo_t* cr = canvas.cr();
    softShadow(
        canvas,
        [&](cairo_t* target) {
            roundedRect(target, x + 2, y + 3, width - 4, height - 4, 16);
            cairo_fill(target);
        },
        6.0, 3.0, 0.5);
    SavedState saved(cr);
    // The one-pixel inset leaves room for the outer half of the two-pixel rim, which cairo centres
    // on the path, so the stroke stays inside the given width.
    roundedRect(cr, x + 1, y + 1, width - 2, height - 3, 16);
    Pattern body = verticalPattern(y, y + height, theme.panel.lighter(0.14).withAlpha(0.95),
                                   theme.deep.withAlpha(0.95));
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    setSource(cr, theme.trim.mid.withAlpha(0.85));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    roundedRect(cr, x + 5, y + 5, width - 10, height - 11, 12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void drawNumberMedallion(Canvas& canvas, const ThemeLook& theme, double cx, double cy, int number,
                         double radius) {
    cairo_t* cr = canvas.cr();
    discShadow(canvas, cx, cy, radius, 3.0, 2.0, 0.6);
    {
        SavedState saved(cr);
        cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
        Pattern rim = metalPattern(cx, cy - radius, cx, cy + radius, theme.trim);
        cairo_set_source(cr, rim.get());
        cairo_fill(cr);
        // Three pixels smaller than the metal disc, whose uncovered ring is the rim, so the radius
        // has to be larger than 3.
        cairo_arc(cr, cx, cy, radius - 3, 0, 2 * std::numbers::pi);
        Pattern face = radialPattern(cx - 3, cy - 5, 1, cx, cy, radius);
        addStop(face.get(), 0.0, theme.action.lighter(0.5));
        addStop(face.get(), 1.0, theme.action.darker(0.4));
        cairo_set_source(cr, face.get());
        cairo_fill(cr);
    }
    TextStyle style;
    style.size = radius * 1.05;
    style.outline = Rgba{0, 0, 0, 0.8};
    style.outlineWidth = 1.8;
    drawText(canvas, std::to_string(number), cx, cy, style);
}

TextStyle headingStyle(const ThemeLook& theme) {
    TextStyle style;
    style.size = 24;
    style.letterSpacing = 1.0;
    style.top = theme.trim.light;
    style.bottom = theme.trim.mid;
    style.outline = Rgba{0, 0, 0, 0.75};
    style.outlineWidth = 2.0;
    style.shadow = Rgba{0, 0, 0, 0.6};
    return style;
}

std::string markupColour(const ThemeLook& theme) {
    const Rgba colour = theme.trim.mid.lighter(0.25);
    // Room for '#', six hex digits and the closing zero. Each component has to lie in 0 to 1: 0.5
    // gives lround(127.5) = 128, printed as 80.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(std::lround(colour.r * 255)),
                  static_cast<int>(std::lround(colour.g * 255)),
                  static_cast<int>(std::lround(colour.b * 255)));
    return text;
}

}  // namespace baker
