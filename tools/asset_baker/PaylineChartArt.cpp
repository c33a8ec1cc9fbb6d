// The payline chart page: every payline as a small reel grid, drawn from the game's payline
// table in the payline's own colour.

#include <cmath>
#include <numbers>
#include <string>

#include "Drawings.h"
#include "InstructionStyle.h"
#include "LineBadge.h"
#include "PaylineGeometry.h"
#include "Shapes.h"
#include "Text.h"
#include "Theme.h"

namespace baker {
namespace {

// One card is drawn per payline, five to a row, with a numbered badge on the left and a small reel
// grid on the right. drawChart sizes the cards from the canvas and picks one cell size for all of
// them, then drawMiniGrid paints each grid. Badge and grid take their colour from lineColour with
// the same zero-based index, so they match.
constexpr int CHART_COLUMNS = 5;

// x and y are the top left corner of the cells; the dark plate reaches 4 further on each side.
// Plate, cells and path are painted in that order so the path stays on top. The line indexes the
// pattern table directly, so it must lie in 0 to LINES - 1.
void drawMiniGrid(Canvas& canvas, int line, double x, double y, double cell) {
    cairo_t* cr = canvas.cr();
    const Rgba colour = lineColour(line);
    const auto& pattern = game::LinePattern::allLinePattern[static_cast<std::size_t>(line)];
    const double gap = 2.5;
    const auto centre = [&](int reel, int row) {
        // Rows count upwards from the bottom while y grows downwards, hence the flip: with three
        // rows, row 2 has offset 0 and row 0 lies two cells down.
        return Point{x + reel * cell + cell / 2, y + (ROWS - 1 - row) * cell + cell / 2};
    };
    SavedState saved(cr);
    roundedRect(cr, x - 4, y - 4, REELS * cell + 8, ROWS * cell + 8, 7);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_fill(cr);
    for (int reel = 0; reel < REELS; ++reel) {
        for (int row = 0; row < ROWS; ++row) {
            const bool onLine = pattern[static_cast<std::size_t>(reel)] == row;
            roundedRect(cr, x + reel * cell + gap / 2, y + (ROWS - 1 - row) * cell + gap / 2,
                        cell - gap, cell - gap, 3.5);
            if (onLine) {
                // The gradient spans the whole grid, not one cell, so a lit cell's shade depends
                // on its row. Cairo holds its own reference to the source, so the fill after this
                // block works once lit is gone.
                Pattern lit =
                    verticalPattern(y, y + ROWS * cell, colour.lighter(0.35), colour.darker(0.25));
                cairo_set_source(cr, lit.get());
            } else {
                cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
            }
            cairo_fill(cr);
        }
    }
    // With the path empty, the first cairo_line_to acts as a move, so the loop needs no special
    // case for reel 0.
    cairo_new_path(cr);
    for (int reel = 0; reel < REELS; ++reel) {
        const Point at = centre(reel, pattern[static_cast<std::size_t>(reel)]);
        cairo_line_to(cr, at.x, at.y);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 4.5);
    // Keeps the path for the white stroke, which leaves (4.5 - 2.0) / 2 = 1.25 of dark edge on
    // either side.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void drawChart(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const double width = canvas.width();
    const double height = canvas.height();
    // Rounds up so a part-filled last row still counts: 20 lines give 24 / 5 = 4 rows, 21 would
    // give 5.
    constexpr int chartRows = (LINES + CHART_COLUMNS - 1) / CHART_COLUMNS;
    constexpr double gap = 10.0;
    const double cardWidth = (width - (CHART_COLUMNS - 1) * gap) / CHART_COLUMNS;
    const double cardHeight = (height - (chartRows - 1) * gap) / chartRows;
    // Taking the smaller limit keeps the cells square and inside the card. The 62 is the 52 kept
    // for the badge plus a right margin of 10; the 22 leaves at least 11 above and below.
    const double cell = std::min((cardWidth - 62) / REELS, (cardHeight - 22) / ROWS);
    for (int line = 0; line < LINES; ++line) {
        const double x = (line % CHART_COLUMNS) * (cardWidth + gap);
        const double y = static_cast<double>(line / CHART_COLUMNS) * (cardHeight + gap);
        drawCard(canvas, theme, x, y, cardWidth, cardHeight);
        const Rgba colour = lineColour(line);
        const double badgeX = x + 26;
        const double badgeY = y + cardHeight / 2;
        drawLineBadge(canvas, badgeX, badgeY, 17, line + 1, colour, 17.0);
        // Centres the grid in the strip right of the badge. When the width set the cell size
        // nothing is left over, and the grid starts at x + 52.
        const double gridX = x + 52 + (cardWidth - 52 - 10 - REELS * cell) / 2;
        const double gridY = y + (cardHeight - ROWS * cell) / 2;
        drawMiniGrid(canvas, line, gridX, gridY, cell);
    }
}

}  // namespace

DrawingList paylineChartDrawings() {
    return {{"Instructions/page3", drawChart}};
}

}  // namespace baker
