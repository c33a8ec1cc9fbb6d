/*
 * Draws the headings of the game's dialogues: large glowing letters, a ribbon that carries them
 * and a full panel with the ribbon across its top. Each builds on the one before, the panel
 * calling the ribbon and the ribbon calling the headline. Shapes are painted from back to front,
 * so the order of the steps decides what hides what.
 */
#include "Banner.h"

#include <algorithm>

#include "Glow.h"
#include "Text.h"

namespace baker {
namespace {

constexpr Rgba DIALOG_TOP = Rgba::hex(0x26143C);
constexpr Rgba DIALOG_BOTTOM = Rgba::hex(0x0A0514);

// `outward` is -1 for the left tail and 1 for the right. The tail starts 6% of the width inside
// the band and ends 10% beyond it: for a 400 wide band whose right edge is at 300, from 276 to
// 340. The path replaces any current one and is left for the caller to fill or stroke.
void tailPath(cairo_t* cr, double bandEdge, double outward, double width, double top, double bottom,
              double notch) {
    const double inner = bandEdge - outward * width * 0.06;
    const double outer = bandEdge + outward * width * 0.1;
    cairo_new_path(cr);
    cairo_move_to(cr, inner, top);
    cairo_line_to(cr, outer, top);
    cairo_line_to(cr, outer - outward * notch, (top + bottom) / 2);
    cairo_line_to(cr, outer, bottom);
    cairo_line_to(cr, inner, bottom);
    cairo_close_path(cr);
}

}  // namespace

void drawHeadline(Canvas& canvas, std::string_view text, double cx, double cy, double size,
                  double maxWidth, Rgba glowColour, Rgba top, Rgba bottom) {
    TextStyle style;
    style.size = size;
    style.maxWidth = maxWidth;
    style.top = top;
    style.bottom = bottom;
    style.outline = Rgba::hex(0x2A0C00);
    // Outline, shadow and glow grow with the letters but have lower limits, so they do not vanish
    // on small text. At size 32 the outline is 2.4, while the blur would be 1.92 and is held at 2.
    style.outlineWidth = std::max(2.0, size * 0.075);
    style.shadow = Rgba{0, 0, 0, 0.75};
    style.shadowBlur = std::max(2.0, size * 0.06);
    style.shadowDy = std::max(2.0, size * 0.06);
    style.glow = glowColour;
    style.glowRadius = std::max(4.0, size * 0.16);
    drawText(canvas, text, cx, cy, style);
    // A thin bright inner edge lifts the letters off the glow.
    TextStyle edge = style;
    edge.outline = Rgba{1, 1, 1, 0.55};
    edge.outlineWidth = std::max(0.8, size * 0.015);
    // Shadow and glow are already down from the first pass; drawing them again would lay them over
    // the letters.
    edge.shadow.a = 0;
    edge.glow.a = 0;
    drawText(canvas, text, cx, cy, edge);
}

void drawRibbon(Canvas& canvas, double cx, double cy, double width, double height, Rgba colour,
                std::string_view heading, const Metal& trim) {
    cairo_t* cr = canvas.cr();
    const double left = cx - width / 2;
    const double right = cx + width / 2;
    const double top = cy - height / 2;
    const double bottom = cy + height / 2;
    // The tails start below the band's top and hang under its bottom. A band 64 high centred at 44
    // spans 12 to 76, and its tails about 32.5 to 95.2.
    const double tailTop = top + height * 0.32;
    const double tailBottom = bottom + height * 0.3;
    const double notch = height * 0.32;
    softShadow(
        canvas,
        [&](cairo_t* target) {
            // Each shape is filled before the next because tailPath starts a new path and would
            // discard a rectangle still waiting.
            cairo_rectangle(target, left, top, width, height);
            cairo_fill(target);
            tailPath(target, left, -1, width, tailTop, tailBottom, notch);
            cairo_fill(target);
            tailPath(target, right, 1, width, tailTop, tailBottom, notch);
            cairo_fill(target);
        },
        6.0, 4.0, 0.6);
    {
        SavedState saved(cr);
        // Both tails come before the band, which then covers the part of their inner ends that
        // reaches behind it.
        for (const double side : {-1.0, 1.0}) {
            const double edge = side < 0 ? left : right;
            tailPath(cr, edge, side, width, tailTop, tailBottom, notch);
            Pattern tail =
                verticalPattern(tailTop, tailBottom, colour.darker(0.25), colour.darker(0.6));
            cairo_set_source(cr, tail.get());
            cairo_fill_preserve(cr);
            setSource(cr, trim.mid.withAlpha(0.8));
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
            // The fold where the band turns under into the tail.
            cairo_new_path(cr);
            // The triangle lies wholly at or below the band's bottom edge, so the band painted
            // later leaves it visible.
            cairo_move_to(cr, edge, bottom);
            cairo_line_to(cr, edge - side * width * 0.06, tailBottom);
            cairo_line_to(cr, edge - side * width * 0.06, bottom);
            cairo_close_path(cr);
            setSource(cr, colour.darker(0.8));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, left, top, width, height);
        Pattern band = linearPattern(0, top, 0, bottom);
        addStop(band.get(), 0.0, colour.lighter(0.35));
        addStop(band.get(), 0.5, colour);
        addStop(band.get(), 1.0, colour.darker(0.4));
        cairo_set_source(cr, band.get());
        cairo_fill(cr);
        for (const double y : {top, bottom - 4}) {
            cairo_rectangle(cr, left, y, width, 4);
            Pattern edge = metalPattern(0, y, 0, y + 4, trim);
            cairo_set_source(cr, edge.get());
            cairo_fill(cr);
        }
        // Hairlines 7 pixels in from either edge; the lower offset is 7 plus the line's own 1.2.
        cairo_rectangle(cr, left, top + 7, width, 1.2);
        cairo_rectangle(cr, left, bottom - 8.2, width, 1.2);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
        cairo_fill(cr);
    }
    // An empty heading leaves a plain ribbon.
    if (!heading.empty()) {
        drawHeadline(canvas, heading, cx, cy, height * 0.5, width * 0.86,
                     colour.lighter(0.3).withAlpha(0.6));
    }
}

void drawDialog(Canvas& canvas, std::string_view heading, Rgba ribbon, bool buttonRow) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    // The panel starts at 40 so that the ribbon, centred at 44, lies across its top edge.
    const double panelTop = 40.0;
    PanelStyle style;
    style.top = DIALOG_TOP;
    style.bottom = DIALOG_BOTTOM;
    style.rimWidth = 7.0;
    style.radius = 28.0;
    drawPanel(canvas, 8, panelTop, width - 16, height - panelTop - 12, style);
    // The ribbon's tails end near 95, so the message area starts clear of them. On a canvas 400
    // high it ends at 304 with buttons and 360 without; with buttons the canvas has to be taller
    // than 208 for any area to remain.
    const double middleTop = 112.0;
    const double middleBottom = height - (buttonRow ? 96.0 : 40.0);
    {
        SavedState saved(cr);
        roundedRect(cr, 34, middleTop, width - 68, middleBottom - middleTop, 16);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.45, 0.3);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Two thirds of the width up to a cap: a 600 wide canvas gives 396, and from about 667 on it
    // stays at 440.
    const double ribbonWidth = std::min(width * 0.66, 440.0);
    drawRibbon(canvas, width / 2, 44, ribbonWidth, 64, ribbon, heading);
    drawTwinkle(canvas, width / 2 - ribbonWidth * 0.62, 26, 10, Rgba::hex(0xFFF0B0));
    drawTwinkle(canvas, width / 2 + ribbonWidth * 0.6, 68, 8, Rgba::hex(0xFFF0B0));
}

}  // namespace baker
