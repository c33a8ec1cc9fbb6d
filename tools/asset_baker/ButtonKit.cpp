/*
 * Paints button bodies, captions and icons onto a canvas with cairo. The public draw functions
 * work out the geometry from the canvas or the given size and wrap the outline in a callable,
 * which paintButton or paintIcon then replays at several insets or growths to build up shadow,
 * edge and fill. A button's callable only lays down a path and the painter fills it, while an
 * icon's callable does its own filling with whatever source is current. Everything goes over what
 * the canvas already holds, so a button must be drawn before its caption or icon.
 */
#include "ButtonKit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "Glow.h"
#include "Text.h"

namespace baker {
namespace {

constexpr double TAU = 2.0 * std::numbers::pi;

// Body, gloss and rim of a button whose outline `shape` traces, inset by `inset` pixels.
void paintButton(Canvas& canvas, const ButtonLook& look, double top, double bottom,
                 const std::function<void(cairo_t*, double inset)>& shape, double rimWidth) {
    cairo_t* cr = canvas.cr();
    // The layers go from back to front: glow, shadow, rim, body, bounce, gloss. Each later one
    // covers part of those before it, so the order matters.
    if (look.glow.a > 0.0) {
        glow(
            canvas,
            [&](cairo_t* target) {
                shape(target, 0.0);
                cairo_fill(target);
            },
            look.glow, 6.0, 1.4);
    }
    softShadow(
        canvas,
        [&](cairo_t* target) {
            shape(target, 1.0);
            cairo_fill(target);
        },
        4.0, 3.0, 0.6);
    SavedState saved(cr);
    // The rim is the whole outline filled with metal; the body, filled next at an inset of
    // rimWidth, covers all but a ring of it.
    shape(cr, 0.0);
    Pattern rim = metalPattern(0, top, 0, bottom, look.rim);
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);

    shape(cr, rimWidth);
    const double height = bottom - top;
    Pattern body = linearPattern(0, top + rimWidth, 0, bottom - rimWidth);
    addStop(body.get(), 0.0, look.body.lighter(0.45));
    addStop(body.get(), 0.5, look.body);
    addStop(body.get(), 1.0, look.body.darker(0.5));
    cairo_set_source(cr, body.get());
    // The path is kept so that the thin dark line can be stroked along the same edge. The stroke
    // is centred on it, so half its width falls on the rim and half on the body.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // Light bouncing up from below, then the gloss across the upper half.
    cairo_save(cr);
    // The clip keeps the bounce off the rim, and the surrounding save and restore lift it again,
    // since a cairo clip can otherwise only shrink.
    shape(cr, rimWidth);
    cairo_clip(cr);
    cairo_new_path(cr);
    Pattern bounce = linearPattern(0, bottom - height * 0.45, 0, bottom);
    // The first stop is transparent, so painting the whole clip leaves the face above the
    // gradient's start unchanged.
    addStop(bounce.get(), 0.0, look.body.lighter(0.3).withAlpha(0.0));
    addStop(bounce.get(), 1.0, look.body.lighter(0.5).withAlpha(0.55));
    cairo_set_source(cr, bounce.get());
    cairo_paint(cr);
    cairo_restore(cr);

    cairo_save(cr);
    shape(cr, rimWidth + 2.0);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The rim cancels out, so this is the button's midline: top 10, height 100 and rim 8 give 10 +
    // 8 + 42 = 60. The gloss still has alpha 0.08 there, which leaves a faint edge across the
    // face.
    const double glossBottom = top + rimWidth + (height - 2 * rimWidth) * 0.5;
    cairo_rectangle(cr, 0, top, canvas.width(), glossBottom - top);
    Pattern gloss = linearPattern(0, top, 0, glossBottom);
    addStop(gloss.get(), 0.0, Rgba{1, 1, 1, 0.55});
    addStop(gloss.get(), 1.0, Rgba{1, 1, 1, 0.08});
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
    cairo_restore(cr);
}

using IconShape = std::function<void(cairo_t*, double grow)>;

void paintIcon(Canvas& canvas, const IconShape& shape, double cy, double size, Rgba edge) {
    cairo_t* cr = canvas.cr();
    // A size of 100 gives a 7 pixel edge; below about 21 the 1.5 pixel floor takes over.
    const double edgeWidth = std::max(1.5, size * 0.07);
    softShadow(
        canvas, [&](cairo_t* target) { shape(target, edgeWidth); }, 2.5, 2.0, 0.6);
    SavedState saved(cr);
    setSource(cr, edge);
    // The whole icon is drawn enlarged in the edge colour, then again at its true size in near
    // white, so a band of edgeWidth stays visible around it. Finishing one pass before the next
    // keeps edge lines from showing where parts overlap, as in the plus.
    shape(cr, edgeWidth);
    Pattern fill =
        verticalPattern(cy - size / 2, cy + size / 2, Rgba{1, 1, 1, 1}, Rgba::hex(0xDDE2EA));
    cairo_set_source(cr, fill.get());
    shape(cr, 0.0);
}

// Fills the current path, grown by `grow` pixels all round.
void fillGrown(cairo_t* cr, double grow) {
    if (grow > 0.0) {
        cairo_set_line_width(cr, grow * 2.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
}

// Adds a round-ended bar to the path without filling it. The points are transformed as they are
// added and the path is not part of cairo's saved state, so the restore undoes the rotation but
// keeps the bar.
void bar(cairo_t* cr, double cx, double cy, double length, double thickness, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -length / 2, -thickness / 2, length, thickness, thickness / 2);
    cairo_restore(cr);
}

void triangle(cairo_t* cr, double cx, double cy, double size, bool right) {
    const double half = size / 2;
    const double direction = right ? 1.0 : -1.0;
    // Starts a sub-path and not a new path, so that the film icon can add its triangle to an
    // outline already begun.
    cairo_new_sub_path(cr);
    // The tip reaches further from cx than the base: at size 100 they lie 45 and 30 pixels away,
    // so the centre of mass is 5 pixels towards the base.
    cairo_move_to(cr, cx + direction * half * 0.9, cy);
    cairo_line_to(cr, cx - direction * half * 0.6, cy - half);
    cairo_line_to(cr, cx - direction * half * 0.6, cy + half);
    cairo_close_path(cr);
}

void speaker(cairo_t* cr, double cx, double cy, double size) {
    const double s = size / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.95, cy - s * 0.32);
    cairo_line_to(cr, cx - s * 0.5, cy - s * 0.32);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.8);
    cairo_line_to(cr, cx - s * 0.5, cy + s * 0.32);
    cairo_line_to(cr, cx - s * 0.95, cy + s * 0.32);
    cairo_close_path(cr);
}

}  // namespace

void drawPillButton(Canvas& canvas, const ButtonLook& look) {
    const double margin = std::max(3.0, canvas.height() * 0.07);
    const double x = margin;
    // The top gap is 0.7 of the margin and the bottom gap 1.2, leaving more room below for the
    // shadow. A height of 100 gives a margin of 7 and gaps of 4.9 and 8.4.
    const double y = margin * 0.7;
    const double width = canvas.width() - 2 * margin;
    const double height = canvas.height() - margin * 1.9;
    const auto shape = [&](cairo_t* cr, double inset) {
        // The corner radius shrinks with the inset, so the inner outlines stay parallel to the
        // outer one and the rim keeps an even width. The inset must stay below half the height.
        roundedRect(cr, x + inset, y + inset, width - 2 * inset, height - 2 * inset,
                    height / 2 - inset);
    };
    paintButton(canvas, look, y, y + height, shape, std::max(2.5, height * 0.075));
}

void drawRoundButton(Canvas& canvas, const ButtonLook& look) {
    const double margin = std::max(3.0, canvas.height() * 0.06);
    const double cx = canvas.width() / 2.0;
    // Only the height sets the radius, so a canvas much narrower than it is tall would cut off the
    // sides.
    const double radius = canvas.height() / 2.0 - margin;
    const double cy = canvas.height() / 2.0 - margin * 0.35;
    const auto shape = [&](cairo_t* cr, double inset) {
        // Without this, cairo would join any current point to the start of the arc with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, radius - inset, 0, TAU);
    };
    paintButton(canvas, look, cy - radius, cy + radius, shape, std::max(2.5, radius * 0.11));
}

void drawCaption(Canvas& canvas, std::string_view text, double cx, double cy, double size,
                 double maxWidth, Rgba edge) {
    TextStyle style;
    style.size = size;
    style.maxWidth = maxWidth;
    style.top = Rgba{1, 1, 1, 1};
    style.bottom = Rgba::hex(0xE4E8F0);
    style.outline = edge;
    style.outlineWidth = std::max(1.5, size * 0.08);
    style.shadow = Rgba{0, 0, 0, 0.6};
    style.shadowBlur = 2.5;
    style.shadowDy = 2.0;
    drawText(canvas, text, cx, cy, style);
}

void drawIcon(Canvas& canvas, Icon icon, double cx, double cy, double size, Rgba edge) {
    const double thickness = size * 0.26;
    // Each Icon value needs a case below: an empty std::function throws when paintIcon calls it.
    // The lambdas capture by value and hold the geometry, so paintIcon needs only cy and size for
    // its vertical gradient.
    IconShape shape;
    switch (icon) {
        case Icon::Plus:
            shape = [=](cairo_t* cr, double grow) {
                bar(cr, cx, cy, size, thickness, 0);
                fillGrown(cr, grow);
                bar(cr, cx, cy, size, thickness, std::numbers::pi / 2);
                fillGrown(cr, grow);
            };
            break;
        case Icon::Minus:
            shape = [=](cairo_t* cr, double grow) {
                bar(cr, cx, cy, size, thickness, 0);
                fillGrown(cr, grow);
            };
            break;
        case Icon::Cross:
            shape = [=](cairo_t* cr, double grow) {
                // Turned by 45 degrees, a bar reaches less far up and across, which the extra
                // length partly makes up: at size 100 the cross spans about 85 pixels.
                bar(cr, cx, cy, size * 1.1, thickness, std::numbers::pi / 4);
                fillGrown(cr, grow);
                bar(cr, cx, cy, size * 1.1, thickness, -std::numbers::pi / 4);
                fillGrown(cr, grow);
            };
            break;
        case Icon::Back:
            shape = [=](cairo_t* cr, double grow) {
                const double s = size / 2;
                cairo_new_path(cr);
                cairo_move_to(cr, cx - s, cy);
                cairo_line_to(cr, cx - s * 0.1, cy - s * 0.8);
                cairo_line_to(cr, cx - s * 0.1, cy - s * 0.32);
                cairo_line_to(cr, cx + s * 0.95, cy - s * 0.32);
                cairo_line_to(cr, cx + s * 0.95, cy + s * 0.32);
                cairo_line_to(cr, cx - s * 0.1, cy + s * 0.32);
                cairo_line_to(cr, cx - s * 0.1, cy + s * 0.8);
                cairo_close_path(cr);
                fillGrown(cr, grow);
            };
            break;
        case Icon::Next:
        case Icon::Previous:
            shape = [=](cairo_t* cr, double grow) {
                cairo_new_path(cr);
                // The shift towards the tip offsets the triangle's heavier base side, so the arrow
                // looks centred.
                triangle(cr, cx + (icon == Icon::Next ? size * 0.06 : -size * 0.06), cy, size,
                         icon == Icon::Next);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                // Part of this stroke is there even at grow 0, to round the corners. At size 100
                // the width goes from 12 to 26 when grow is 7, which moves the edge outwards by
                // exactly 7.
                cairo_set_line_width(cr, size * 0.12 + grow * 2);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
            };
            break;
        case Icon::SpeakerOn:
            shape = [=](cairo_t* cr, double grow) {
                speaker(cr, cx - size * 0.12, cy, size);
                fillGrown(cr, grow);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_width(cr, size * 0.09 + grow * 2);
                // The sound waves are open arcs, so they are stroked, never filled, and grow
                // widens the line on both sides.
                for (const double radius : {size * 0.22, size * 0.4}) {
                    cairo_new_path(cr);
                    cairo_arc(cr, cx + size * 0.02, cy, radius, -0.9, 0.9);
                    cairo_stroke(cr);
                }
            };
            break;
        case Icon::SpeakerOff:
            shape = [=](cairo_t* cr, double grow) {
                speaker(cr, cx - size * 0.18, cy, size);
                fillGrown(cr, grow);
                bar(cr, cx + size * 0.3, cy, size * 0.45, size * 0.1, std::numbers::pi / 4);
                fillGrown(cr, grow);
                bar(cr, cx + size * 0.3, cy, size * 0.45, size * 0.1, -std::numbers::pi / 4);
                fillGrown(cr, grow);
            };
            break;
        case Icon::Film:
            shape = [=](cairo_t* cr, double grow) {
                const double w = size;
                const double h = size * 0.72;
                cairo_new_path(cr);
                roundedRect(cr, cx - w / 2, cy - h / 2, w, h, size * 0.1);
                // With the even-odd rule, the perforations and the play triangle become holes in
                // the frame.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
                for (int i = 0; i < 4; ++i) {
                    const double hx = cx - w / 2 + w * (0.12 + 0.22 * i);
                    cairo_rectangle(cr, hx, cy - h / 2 + h * 0.08, w * 0.1, h * 0.12);
                    cairo_rectangle(cr, hx, cy + h / 2 - h * 0.2, w * 0.1, h * 0.12);
                }
                triangle(cr, cx + w * 0.03, cy, h * 0.42, true);
                // The enlarged pass swaps the path for the plain frame, so the edge colour lies
                // solid behind the holes and shows through them once the white pass is drawn.
                if (grow > 0.0) {
                    cairo_new_path(cr);
                    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, size * 0.1);
                }
                fillGrown(cr, grow);
                // The rule belongs to the context, so it is put back for whatever is filled next.
                cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            };
            break;
        case Icon::History:
            // A dial with its hands, its rim an arrow turning back round it.
            shape = [=](cairo_t* cr, double grow) {
                const double radius = size * 0.4;
                const double start = std::numbers::pi;  // nine o'clock, where the arrow points
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_line_width(cr, size * 0.11 + grow * 2);
                cairo_new_path(cr);
                // Angles run clockwise on screen, so the arc goes from nine o'clock over the top
                // to just past six, leaving a gap at the lower left.
                cairo_arc(cr, cx, cy, radius, start, start + TAU * 0.8);
                cairo_stroke(cr);
                const double tipX = cx + std::cos(start) * radius;
                const double tipY = cy + std::sin(start) * radius;
                cairo_new_path(cr);
                cairo_move_to(cr, tipX - size * 0.16, tipY - size * 0.02);
                cairo_line_to(cr, tipX + size * 0.16, tipY - size * 0.02);
                // The head points down into that gap, against the direction in which the arc was
                // traced.
                cairo_line_to(cr, tipX, tipY + size * 0.2);
                cairo_close_path(cr);
                fillGrown(cr, grow);
                cairo_set_line_width(cr, size * 0.09 + grow * 2);
                cairo_new_path(cr);
                // Both hands form one line through the centre, so the round join closes the corner
                // between them.
                cairo_move_to(cr, cx, cy - radius * 0.62);
                cairo_line_to(cr, cx, cy);
                cairo_line_to(cr, cx + radius * 0.45, cy + radius * 0.3);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
            };
            break;
    }
    paintIcon(canvas, shape, cy, size, edge);
}

}  // namespace baker
