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

void drawPayline(Canvas& canvas, const DrawRequest& request) {
    const int line = request.index - 1;
    const Rgba colour = lineColour(line);
    const std::vector<Point> points = linePath(line, canvas.width(), canvas.height());
    cairo_t* cr = canvas.cr();
    glow(
        canvas,
        [&](cairo_t* target) {
            tracePath(target, points);
            cairo_set_line_width(target, 14.0);
            cairo_set_line_join(target, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(target);
        },
        colour.withAlpha(0.85), 10.0, 1.4);
    strokePath(cr, points, 11.0, Rgba{0, 0, 0, 0.55});
    strokePath(cr, points, 8.0, colour);
    strokePath(cr, points, 2.6, colour.lighter(0.75));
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
    cairo_t* cr = canvas.cr();
    glow(
        canvas,
        [&](cairo_t* target) {
            tracePath(target, points);
            cairo_set_line_width(target, 6.0);
            cairo_set_line_join(target, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(target);
        },
        colour.withAlpha(0.8), 4.0, 1.3);
    strokePath(cr, points, 5.0, Rgba{0, 0, 0, 0.6});
    strokePath(cr, points, 3.4, colour);
    strokePath(cr, points, 1.2, colour.lighter(0.75));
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
