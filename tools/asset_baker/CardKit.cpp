/*
 * Paints the two sides of a playing card with cairo, taking the outline's size from the canvas so
 * that the same code serves large cards and miniatures. Both sides start with a soft shadow cast
 * from the shared outline and then fill that outline, with paper for the face and metal for the
 * back. Smaller frames inside reuse the margin and corner radius, multiplied by fixed factors.
 */
#include "CardKit.h"

#include <algorithm>

#include "Glow.h"
#include "Shapes.h"
#include "Text.h"

namespace baker {
namespace {

// Four percent of the width but at least 4 pixels: a 200 pixel card gets 8, while an 80 pixel one
// gets 4 instead of 3.2.
double marginOf(const Canvas& canvas) {
    return std::max(4.0, canvas.width() * 0.04);
}

double radiusOf(const Canvas& canvas) {
    return canvas.width() * 0.08;
}

}  // namespace

// The top gap is 0.6 of the margin and the bottom gap 1.4, which leaves more room below the card
// than above it.
void cardPath(const Canvas& canvas, cairo_t* cr) {
    const double m = marginOf(canvas);
    roundedRect(cr, m, m * 0.6, canvas.width() - 2 * m, canvas.height() - 2 * m, radiusOf(canvas));
}

void drawCardFace(Canvas& canvas, const ThemeLook& theme) {
    cairo_t* cr = canvas.cr();
    softShadow(
        canvas,
        [&](cairo_t* target) {
            cardPath(canvas, target);
            cairo_fill(target);
        },
        6.0, 3.0, 0.5);
    SavedState saved(cr);
    cardPath(canvas, cr);
    Pattern paper = verticalPattern(0, canvas.height(), Rgba::hex(0xFFFFFF), Rgba::hex(0xECE6DA));
    cairo_set_source(cr, paper.get());
    cairo_fill_preserve(cr);
    setSource(cr, theme.trim.dark);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The fine inner frame that every face of the theme shares.
    const double m = marginOf(canvas) * 2.4;
    roundedRect(cr, m, m * 0.8, canvas.width() - 2 * m, canvas.height() - 2 * m,
                radiusOf(canvas) * 0.6);
    setSource(cr, theme.trim.mid.withAlpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void drawCardBack(Canvas& canvas, const ThemeLook& theme) {
    cairo_t* cr = canvas.cr();
    softShadow(
        canvas,
        [&](cairo_t* target) {
            cardPath(canvas, target);
            cairo_fill(target);
        },
        6.0, 3.0, 0.5);
    {
        SavedState saved(cr);
        cardPath(canvas, cr);
        Pattern rim = metalPattern(0, 0, canvas.width(), canvas.height(), theme.trim);
        cairo_set_source(cr, rim.get());
        cairo_fill(cr);
    }
    const double inset = marginOf(canvas) * 2.2;
    SavedState saved(cr);
    roundedRect(cr, inset, inset * 0.8, canvas.width() - 2 * inset, canvas.height() - 2 * inset,
                radiusOf(canvas) * 0.6);
    // Preserving the path lets the body fill reuse it, while the clip keeps the lattice inside the
    // frame until `saved` is destroyed.
    cairo_clip_preserve(cr);
    Pattern body = verticalPattern(0, canvas.height(), theme.light, theme.base.darker(0.2));
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    // A diagonal lattice in the trim's highlight.
    setSource(cr, theme.trim.light.withAlpha(0.35));
    cairo_set_line_width(cr, 1.6);
    const double step = canvas.width() / 9.0;
    // Starting a full height left of the card lets the slanted lines cover its left corners too.
    // All of them gather in one path and are stroked once, so the translucent colour does not
    // build up where they cross.
    for (double d = -canvas.height(); d < canvas.width() + canvas.height(); d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + canvas.height(), canvas.height());
        cairo_move_to(cr, d, canvas.height());
        cairo_line_to(cr, d + canvas.height(), 0);
    }
    cairo_stroke(cr);
    const double cx = canvas.width() / 2.0;
    const double cy = canvas.height() / 2.0;
    const double r = canvas.width() * 0.28;
    cairo_arc(cr, cx, cy, r, 0, 6.2831853);
    setSource(cr, theme.deep.withAlpha(0.85));
    cairo_fill_preserve(cr);
    Pattern ring = metalPattern(cx - r, cy - r, cx + r, cy + r, theme.trim);
    cairo_set_source(cr, ring.get());
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    drawEmoji(canvas, theme.emblem, cx, cy, r * 1.2, 0.3);
}

}  // namespace baker
