/*
 * Paints a shadowed disc with an off-centre highlight and a white rim, then writes the number over
 * it.
 */
#include "LineBadge.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "Glow.h"
#include "Shapes.h"
#include "Text.h"

namespace baker {

void drawLineBadge(Canvas& canvas, double cx, double cy, double radius, int number, Rgba colour,
                   double textSize) {
    cairo_t* cr = canvas.cr();
    // Rim and digit outline share this width. It grows with the badge, 2.4 at radius 20, but stays
    // at 1.8 for any radius up to 15, so small badges keep a visible edge.
    const double edge = std::max(1.8, radius * 0.12);
    discShadow(canvas, cx, cy, radius, 3.0, 1.5, 0.7);
    {
        SavedState saved(cr);
        cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
        Pattern body = radialPattern(cx - radius * 0.27, cy - radius * 0.32, 1, cx, cy, radius);
        addStop(body.get(), 0.0, colour.lighter(0.55));
        addStop(body.get(), 1.0, colour.darker(0.35));
        cairo_set_source(cr, body.get());
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_set_line_width(cr, edge);
        cairo_stroke(cr);
    }
    TextStyle style;
    style.size = textSize;
    style.outline = Rgba{0, 0, 0, 0.85};
    style.outlineWidth = edge;
    drawText(canvas, std::to_string(number), cx, cy, style);
}

}  // namespace baker
