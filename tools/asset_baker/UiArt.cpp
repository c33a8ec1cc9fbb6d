// Shared interface pieces: label boxes, the level badge and bar, the dimmer, coins, sparkles
// and the curtain halves of the scene transition.

#include <cmath>
#include <numbers>

#include "Backdrop.h"
#include "Drawings.h"
#include "Glow.h"
#include "Shapes.h"
#include "Text.h"

namespace baker {
namespace {

// A full turn in radians, the unit cairo_arc takes.
constexpr double TAU = 2.0 * std::numbers::pi;
constexpr Rgba VELVET = Rgba::hex(0x9A0F1C);
constexpr Rgba BAR_TOP = Rgba::hex(0xFFE476);
constexpr Rgba BAR_BOTTOM = Rgba::hex(0xF07C00);
// Shared by the label box and the level badge, so a change here keeps the two alike.
constexpr Rgba BOX_FILL = Rgba::hex(0x15101E);

void drawWhite(Canvas& canvas, const DrawRequest&) {
    cairo_set_source_rgb(canvas.cr(), 1, 1, 1);
    cairo_paint(canvas.cr());
}

// Stretched over the whole screen behind popups.
void drawDim(Canvas& canvas, const DrawRequest&) {
    // Black at 0.6 lets 40 % of what lies behind show through. The colour is the same everywhere,
    // so stretching cannot distort it.
    cairo_set_source_rgba(canvas.cr(), 0, 0, 0, 0.6);
    cairo_paint(canvas.cr());
}

// The radius comes from the width alone, so the canvas must be at least as high as it is wide or
// the coin is cut off. On a 64-pixel canvas it is 29.5, which leaves 2.5 pixels around the rim.
void drawCoin(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2.0;
    const double cy = canvas.height() / 2.0;
    const double radius = canvas.width() / 2.0 - 2.5;
    discShadow(canvas, cx, cy, radius, 2.0, 1.2, 0.55);
    SavedState saved(cr);
    cairo_arc(cr, cx, cy, radius, 0, TAU);
    Pattern rim = metalPattern(cx - radius, cy - radius, cx + radius * 0.3, cy + radius, GOLD);
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    // The face covers only 0.78 of the radius, so the gold beneath stays visible as a ring.
    // cairo_fill has cleared the rim's path, so this arc starts a new shape.
    cairo_arc(cr, cx, cy, radius * 0.78, 0, TAU);
    // The gradient starts up and to the left of the centre, which puts the light there. Its outer
    // circle has the full radius while the face stops at 0.78, so the darkest stop is never quite
    // reached.
    Pattern face = radialPattern(cx - radius * 0.3, cy - radius * 0.35, 1, cx, cy, radius);
    addStop(face.get(), 0.0, Rgba::hex(0xFFF6C0));
    addStop(face.get(), 0.5, Rgba::hex(0xF2C23A));
    addStop(face.get(), 1.0, Rgba::hex(0xB07810));
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    // An embossed star: shade below-right, light above-left, then the face colour.
    for (const auto& [offset, colour] :
         {std::pair{0.9, Rgba{0.45, 0.28, 0.0, 0.8}}, std::pair{-0.7, Rgba{1, 1, 0.85, 0.9}}}) {
        starPath(cr, cx + offset, cy + offset, 5, radius * 0.52, radius * 0.22);
        setSource(cr, colour);
        cairo_fill(cr);
    }
    // Drawn last and unshifted, this star hides the other two except for thin slivers: 0.9 pixel
    // of shade on one side and 0.7 of light on the other.
    starPath(cr, cx, cy, 5, radius * 0.52, radius * 0.22);
    setSource(cr, Rgba::hex(0xF0B830));
    cairo_fill(cr);
    cairo_arc(cr, cx - radius * 0.45, cy - radius * 0.5, radius * 0.12, 0, TAU);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
}

// The same c serves as x and y, so the twinkle is centred only on a square canvas.
void drawSparkle(Canvas& canvas, const DrawRequest&) {
    const double c = canvas.width() / 2.0;
    drawTwinkle(canvas, c, c, c * 0.82, Rgba::hex(0xFFE9A0));
}

// A corner radius of half the height turns the ends into half circles, which needs a width no
// smaller than the height. It only adds the path; the caller fills or strokes it.
void capsule(cairo_t* cr, double x, double y, double width, double height) {
    roundedRect(cr, x, y, width, height, height / 2);
}

void drawProgressBackground(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    SavedState saved(cr);
    capsule(cr, 0.5, 0.5, width - 1, height - 1);
    Pattern rim = metalPattern(0, 0, 0, height, GOLD);
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    // The outer capsule starts at 0.5 and this one at 3, so 2.5 pixels of gold remain as the rim.
    // The groove is darker at the top than at the bottom, which makes it look sunken.
    capsule(cr, 3, 3, width - 6, height - 6);
    Pattern groove = verticalPattern(3, height - 3, Rgba::hex(0x050308), Rgba::hex(0x2A2238));
    cairo_set_source(cr, groove.get());
    cairo_fill(cr);
}

// The fill is stretched from its left edge as the bar fills, so it has no horizontal
// gradient: only vertical shading, which survives any stretch.
void drawProgressFill(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    SavedState saved(cr);
    roundedRect(cr, 0, 0, width, height, height / 2);
    Pattern body = linearPattern(0, 0, 0, height);
    addStop(body.get(), 0.0, BAR_TOP.lighter(0.4));
    addStop(body.get(), 0.45, BAR_TOP);
    addStop(body.get(), 1.0, BAR_BOTTOM);
    cairo_set_source(cr, body.get());
    cairo_fill(cr);
    // The gloss is a strip over the upper part, with a radius of half its own height: on a bar 20
    // pixels high it is 8 high with corners of 4.
    roundedRect(cr, 3, 2, width - 6, height * 0.4, height * 0.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

// The soft glow goes down first and a crisp line over it. Both passes stroke the outline instead
// of filling it, so the bar's middle is not painted over. The soft line covers 1.5 to 4.5 pixels
// from the edge, before blurring, and the crisp one 1.25 to 2.75.
void drawProgressGlow(Canvas& canvas, const DrawRequest&) {
    const double width = canvas.width();
    const double height = canvas.height();
    glow(
        canvas,
        [&](cairo_t* target) {
            capsule(target, 3, 3, width - 6, height - 6);
            cairo_set_line_width(target, 3.0);
            cairo_stroke(target);
        },
        Rgba::hex(0xFFE870), 4.0, 2.2);
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    capsule(cr, 2, 2, width - 4, height - 4);
    cairo_set_source_rgba(cr, 1, 0.97, 0.8, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The gold is a full rounded box, and the inset laid over it leaves a rim 4 pixels wide, from 1 to
// 5. The inner radius of 10 is the outer 14 less those 4, which keeps the corners concentric.
void drawLabelBox(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    {
        SavedState saved(cr);
        roundedRect(cr, 1, 1, width - 2, height - 2, 14);
        Pattern rim = metalPattern(0, 0, 0, height, GOLD);
        cairo_set_source(cr, rim.get());
        cairo_fill(cr);
    }
    drawInset(canvas, 5, 5, width - 10, height - 10, 10, BOX_FILL, GOLD.light);
}

// The plate goes down first because the star overlaps its left end. With a height of 100 the plate
// starts at x = 45, while the star is centred on 50 and reaches out 46.
void drawLevelBadge(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    const double height = canvas.height();
    const double plateLeft = height * 0.45;
    {
        SavedState saved(cr);
        roundedRect(cr, plateLeft, 8, canvas.width() - plateLeft - 2, height - 16, 14);
        Pattern rim = metalPattern(0, 8, 0, height - 8, GOLD);
        cairo_set_source(cr, rim.get());
        cairo_fill(cr);
    }
    // These offsets leave 4 pixels of gold on each side: the plate ends at width - 2 and the inset
    // at width - 6. Change them together with the plate's.
    drawInset(canvas, plateLeft + 4, 12, canvas.width() - plateLeft - 10, height - 24, 10, BOX_FILL,
              GOLD.light);
    const double cx = height / 2.0;
    const double cy = height / 2.0;
    glow(
        canvas,
        [&](cairo_t* target) {
            starPath(target, cx, cy, 5, height * 0.47, height * 0.23);
            cairo_fill(target);
        },
        Rgba::hex(0xFFD040).withAlpha(0.8), 5.0, 1.3);
    SavedState saved(cr);
    starPath(cr, cx, cy, 5, height * 0.46, height * 0.22);
    Pattern metal =
        metalPattern(cx - height / 2, cy - height / 2, cx + height / 4, cy + height / 2, GOLD);
    cairo_set_source(cr, metal.get());
    // Keeps the path so that the brown edge can be stroked along the same star; a plain cairo_fill
    // would clear it and the stroke would draw nothing.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.45, 0.25, 0, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    starPath(cr, cx, cy + 1, 5, height * 0.28, height * 0.13);
    Pattern core = verticalPattern(cy - height * 0.28, cy + height * 0.28, Rgba::hex(0xFF5A5A),
                                   Rgba::hex(0xA00010));
    cairo_set_source(cr, core.get());
    cairo_fill(cr);
}

void drawTextPanel(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    SavedState saved(cr);
    roundedRect(cr, 2, 2, width - 4, height - 4, 18);
    Pattern body =
        verticalPattern(0, height, Rgba{0.08, 0.04, 0.12, 0.88}, Rgba{0.02, 0.01, 0.04, 0.92});
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    Pattern rim = metalPattern(0, 0, 0, height, GOLD);
    // The 3-pixel line is centred on a path 2 pixels in, so it covers 0.5 to 3.5 and is not
    // clipped by the canvas edge.
    cairo_set_source(cr, rim.get());
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    roundedRect(cr, 7, 7, width - 14, height - 14, 13);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.25);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// One curtain half with its inner (meeting) edge at x = width. Drawn mirrored for the right
// half, so the two meet in one medallion when the transition closes.
void drawCurtain(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    {
        SavedState saved(cr);
        cairo_rectangle(cr, 0, 0, width, height);
        Pattern folds = linearPattern(0, 0, width, 0);
        constexpr int samples = 96;
        // Both ends are included, giving 97 stops from 0 to 1. The 6.5 waves begin at a bright
        // crest, since cos(0) = 1, and end in the darkest trough at the meeting edge, since cos(13
        // pi) = -1. Each fold gets about 15 stops, enough for straight blends between them to look
        // round.
        for (int i = 0; i <= samples; ++i) {
            const double t = static_cast<double>(i) / samples;
            const double wave = 0.5 + 0.5 * std::cos(t * TAU * 6.5);
            addStop(folds.get(), t, mix(VELVET.darker(0.6), VELVET.lighter(0.18), wave));
        }
        cairo_set_source(cr, folds.get());
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 0, width, height);
        Pattern shade = linearPattern(0, 0, 0, height);
        addStop(shade.get(), 0.0, Rgba{0, 0, 0, 0.55});
        addStop(shade.get(), 0.3, Rgba{0, 0, 0, 0.0});
        addStop(shade.get(), 0.8, Rgba{0, 0, 0, 0.1});
        addStop(shade.get(), 1.0, Rgba{0, 0, 0, 0.6});
        cairo_set_source(cr, shade.get());
        cairo_fill(cr);
    }
    // Gold braid down the meeting edge, with beads along its outer side.
    constexpr double braid = 26.0;
    {
        SavedState saved(cr);
        cairo_rectangle(cr, width - braid, 0, braid, height);
        Pattern metal = metalPattern(width - braid, 0, width, 0, GOLD);
        cairo_set_source(cr, metal.get());
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgba(cr, 0.45, 0.25, 0.0, 0.7);
        // The slanted threads start above the canvas and run past its bottom so that neither end
        // of the braid is bare. Each drops 15.6 pixels over a spacing of 16, so it ends almost
        // level with the start of the next.
        for (double y = -braid; y < height + braid; y += 16) {
            cairo_move_to(cr, width - braid, y);
            cairo_line_to(cr, width, y + braid * 0.6);
        }
        cairo_stroke(cr);
    }
    for (double y = 10; y < height; y += 20) {
        drawGem(canvas, width - braid - 6, y, 4.0, GOLD.mid);
    }
    // The pelmet: a gold-fringed scalloped band across the top.
    {
        SavedState saved(cr);
        // Drops any path left on the context by earlier drawing, which would otherwise be filled
        // as part of the pelmet.
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, width, 0);
        cairo_line_to(cr, width, 84);
        constexpr int scallops = 5;
        const double span = width / scallops;
        // Runs from right to left because the outline has just reached the right end at y = 84,
        // and each curve must start where the last one stopped. The control points at 128 are not
        // touched: a scallop's lowest point is (84 + 3 * 128 + 3 * 128 + 84) / 8 = 117. The last
        // curve ends at x = 0, and closing the path draws the left side.
        for (int i = scallops; i > 0; --i) {
            const double x1 = span * i;
            const double x0 = span * (i - 1);
            cairo_curve_to(cr, x1 - span * 0.2, 128, x0 + span * 0.2, 128, x0, 84);
        }
        cairo_close_path(cr);
        Pattern pelmet = verticalPattern(0, 120, VELVET.lighter(0.1), VELVET.darker(0.45));
        cairo_set_source(cr, pelmet.get());
        cairo_fill_preserve(cr);
        Pattern fringe = metalPattern(0, 80, 0, 126, GOLD);
        cairo_set_source(cr, fringe.get());
        cairo_set_line_width(cr, 7.0);
        cairo_stroke(cr);
    }
    // Has to follow the pelmet, whose fringe stroke also runs along the top edge; the rail covers
    // that part.
    drawRail(canvas, GOLD, 0, 0, width, 12);
    // Half of the medallion that the two halves share.
    const double cx = width;
    const double cy = height / 2;
    // The medallion is centred on the meeting edge, so the canvas cuts off its right half. The
    // other curtain holds the mirror image, so the halves match at the seam.
    discShadow(canvas, cx, cy, 104, 12.0, 6.0, 0.6);
    SavedState saved(cr);
    cairo_arc(cr, cx, cy, 100, 0, TAU);
    Pattern ring = metalPattern(cx - 100, cy - 100, cx + 40, cy + 100, GOLD);
    cairo_set_source(cr, ring.get());
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 84, 0, TAU);
    Pattern inner = radialPattern(cx, cy - 30, 6, cx, cy, 84);
    addStop(inner.get(), 0.0, VELVET.lighter(0.35));
    addStop(inner.get(), 1.0, VELVET.darker(0.6));
    cairo_set_source(cr, inner.get());
    cairo_fill(cr);
    starPath(cr, cx, cy + 4, 5, 62, 26);
    Pattern star = metalPattern(cx - 60, cy - 60, cx + 20, cy + 60, GOLD);
    cairo_set_source(cr, star.get());
    cairo_fill(cr);
}

void drawTransitionLeft(Canvas& canvas, const DrawRequest&) {
    drawCurtain(canvas);
}

void drawTransitionRight(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    // Together these two calls send x to width - x, so the meeting edge lands at 0 and, on a
    // canvas 640 wide, the braid moves from 614-640 to 0-26. Scaling first would send the whole
    // curtain off the canvas.
    cairo_translate(cr, canvas.width(), 0);
    cairo_scale(cr, -1, 1);
    drawCurtain(canvas);
}

}  // namespace

// Pairs each catalogue path with the function that draws it. Both label boxes share one function
// because it takes its size from the canvas.
DrawingList uiDrawings() {
    DrawingList drawings{
        {"Common/Popups/dim", drawDim},
        {"Common/Effects/coin", drawCoin},
        {"Common/Effects/sparkle", drawSparkle},
        {"Common/Bar/progress_bg", drawProgressBackground},
        {"Common/Bar/progress_fill", drawProgressFill},
        {"Common/Bar/progress_glow", drawProgressGlow},
        {"Common/UI/label_box", drawLabelBox},
        {"Common/UI/label_box_wide", drawLabelBox},
        {"Common/UI/level_badge", drawLevelBadge},
        {"Common/UI/text_panel", drawTextPanel},
        {"Common/UI/transition_left", drawTransitionLeft},
        {"Common/UI/transition_right", drawTransitionRight},
        {"Common/UI/white", drawWhite},
    };
    // The buttons are appended so that callers get one list, with these pieces first.
    for (const NamedDrawing& drawing : uiButtonDrawings()) {
        drawings.push_back(drawing);
    }
    return drawings;
}

}  // namespace baker
