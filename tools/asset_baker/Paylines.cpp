// The payline pictures: one transparent picture per payline, laid over the reel window, with
// the exact path the payline pays, taken from the game's payline table.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Drawings.h"
#include "Glow.h"
#include "LineBadge.h"
#include "PaylineGeometry.h"
#include "Shapes.h"
#include "Text.h"

namespace baker {
namespace {

std::vector<Point> linePath(int line, double width, double height) {
    const double sx = width / WINDOW_WIDTH;
    const double sy = height / WINDOW_HEIGHT;
    std::vector<Point> points;
    points.push_back({LINE_END_INSET * sx, lineEndHeight(line, Side::Left) * sy});
    const auto& pattern = game::LinePattern::allLinePattern[static_cast<std::size_t>(line)];
    for (int reel = 0; reel < REELS; ++reel) {
        const Point centre = cellCentre(reel, pattern[static_cast<std::size_t>(reel)]);
        points.push_back({centre.x * sx, centre.y * sy});
    }
    points.push_back({width - LINE_END_INSET * sx, lineEndHeight(line, Side::Right) * sy});
    return points;
}

void tracePath(cairo_t* cr, const std::vector<Point>& points) {
    cairo_new_path(cr);
    for (const Point& point : points) {
        cairo_line_to(cr, point.x, point.y);
    }
}

void strokePath(cairo_t* cr, const std::vector<Point>& points, double width, Rgba colour) {
    tracePath(cr, points);
    setSource(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A payline's path as the machine and the history draw it, at the given weights: a glow in the
// line's colour, a dark edge, the colour, and a light core.
struct LineWeights {
    double glowWidth, glowAlpha, glowRadius, glowStrength;
    double edgeWidth, edgeAlpha, bodyWidth, coreWidth;
};

void strokeGlowingPath(Canvas& canvas, const std::vector<Point>& points, const Rgba& colour,
                       const LineWeights& w) {
    cairo_t* cr = canvas.cr();
    glow(
        canvas,
        [&](cairo_t* target) {
            tracePath(target, points);
            cairo_set_line_width(target, w.glowWidth);
            cairo_set_line_join(target, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(target);
        },
        colour.withAlpha(w.glowAlpha), w.glowRadius, w.glowStrength);
    strokePath(cr, points, w.edgeWidth, Rgba{0, 0, 0, w.edgeAlpha});
    strokePath(cr, points, w.bodyWidth, colour);
    strokePath(cr, points, w.coreWidth, colour.lighter(0.75));
}

void drawPayline(Canvas& canvas, const DrawRequest& request) {
    const int line = request.index - 1;
    const Rgba colour = lineColour(line);
    const std::vector<Point> points = linePath(line, canvas.width(), canvas.height());
    strokeGlowingPath(canvas, points, colour, {14.0, 0.85, 10.0, 1.4, 11.0, 0.55, 8.0, 2.6});
    drawLineBadge(canvas, points.front().x, points.front().y, LINE_BADGE_RADIUS, request.index,
                  colour, LINE_BADGE_TEXT_SIZE);
    drawLineBadge(canvas, points.back().x, points.back().y, LINE_BADGE_RADIUS, request.index,
                  colour, LINE_BADGE_TEXT_SIZE);
}

// The same path over a grid of the history panel, a third of the size: thinner, with a dot in
// the line's colour at each end where the badges would be too small to read (the panel writes
// the numbers of the paid lines beside the grid).
void drawHistoryPayline(Canvas& canvas, const DrawRequest& request) {
    const int line = request.index - 1;
    const Rgba colour = lineColour(line);
    const std::vector<Point> points = linePath(line, canvas.width(), canvas.height());
    strokeGlowingPath(canvas, points, colour, {6.0, 0.8, 4.0, 1.3, 5.0, 0.6, 3.4, 1.2});
    cairo_t* cr = canvas.cr();
    for (const Point& end : {points.front(), points.back()}) {
        cairo_new_path(cr);
        cairo_arc(cr, end.x, end.y, 4.2, 0, 2 * std::numbers::pi);
        setSource(cr, Rgba{0, 0, 0, 0.7});
        cairo_fill(cr);
        cairo_arc(cr, end.x, end.y, 3.0, 0, 2 * std::numbers::pi);
        setSource(cr, colour.lighter(0.2));
        cairo_fill(cr);
    }
}

}  // namespace

DrawingList paylineDrawings() {
    return {{"Common/Lines/line_{k}", drawPayline},
            {"Common/History/line_{k}", drawHistoryPayline}};
}

}  // namespace baker
