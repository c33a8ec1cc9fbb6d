// The history panel: its background with the heading, and the row one spin is shown on, with
// the reel window its grid is drawn in.

#include "Backdrop.h"
#include "Banner.h"
#include "Drawings.h"
#include "Glow.h"
#include "Shapes.h"
#include "Theme.h"
#include "game/scenes/AssetCatalog.h"

namespace baker {
namespace {

namespace assets = game::assets;

// The rows lie on the background between these heights, centred across.
constexpr double ROWS_TOP = assets::HISTORY_ROWS_TOP;
constexpr double ROWS_BOTTOM = assets::HISTORY_ROWS_BOTTOM;
constexpr double ROWS_WIDTH = assets::HISTORY_ROW_WIDTH;
constexpr double PLATE_HEIGHT = 36.0;

// Draws only what stays the same from page to page. The order is from back to front: panel,
// pattern, insets, gems, and the heading ribbon last so that it lies over the panel's edge.
void drawHistoryBackground(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const double width = canvas.width();
    const double height = canvas.height();
    PanelStyle style;
    style.top = theme.base.darker(0.1);
    style.bottom = theme.deep;
    style.rim = theme.trim;
    style.rimWidth = 9;
    style.radius = 34;
    style.shadowOpacity = 0.6;
    drawPanel(canvas, 6, 4, width - 12, height - 14, style);
    drawThemePattern(canvas, theme, 16, 14, width - 32, height - 34, 0.6);
    const double rowsX = (width - ROWS_WIDTH) / 2;
    // The inset is 6 pixels larger than the rows' area on every side, so its border stays visible
    // round the rows.
    drawInset(canvas, rowsX - 6, ROWS_TOP - 6, ROWS_WIDTH + 12, ROWS_BOTTOM - ROWS_TOP + 12, 18,
              theme.deep.darker(0.3), theme.trim.mid);
    // Where the page number is written, under the rows.
    drawInset(canvas, width / 2 - 110, assets::HISTORY_PAGE_PLATE_CENTRE - PLATE_HEIGHT / 2, 220,
              PLATE_HEIGHT, 14, theme.deep.darker(0.45), theme.trim.dark);
    for (const double x : {30.0, width - 30.0}) {
        drawGem(canvas, x, height / 2, 9, theme.glow);
    }
    drawRibbon(canvas, width / 2, 44, 400, 56, theme.light.darker(0.15), "GAME HISTORY",
               theme.trim);
}

void drawHistoryRow(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    {
        SavedState saved(cr);
        // The outline is 2 wide on a path inset by 1, so it covers the outermost 2 pixels and is
        // not cut off at the canvas edge. The fill below preserves the path so that the stroke can
        // use it again.
        roundedRect(cr, 1, 1, width - 2, height - 2, 14);
        Pattern body = verticalPattern(0, height, theme.panel.lighter(0.12).withAlpha(0.96),
                                       theme.deep.withAlpha(0.96));
        cairo_set_source(cr, body.get());
        cairo_fill_preserve(cr);
        setSource(cr, theme.trim.mid.withAlpha(0.8));
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
    // The heading line's band, and a rule between the stake and the outcome columns.
    {
        SavedState saved(cr);
        const double left = assets::HISTORY_TEXT_LEFT - 10.0;
        // The band starts at 6 and ends 2 pixels above HISTORY_HEADING_BOTTOM. The rule starts 6
        // below that height, which leaves 8 pixels between the two.
        roundedRect(cr, left, 6, width - left - 8, assets::HISTORY_HEADING_BOTTOM - 8, 10);
        setSource(cr, theme.deep.darker(0.35).withAlpha(0.75));
        cairo_fill(cr);
        const double rule = assets::HISTORY_OUTCOME_LEFT - 14.0;
        cairo_move_to(cr, rule, assets::HISTORY_HEADING_BOTTOM + 6);
        cairo_line_to(cr, rule, height - 10);
        setSource(cr, theme.trim.mid.withAlpha(0.45));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The grid's window: the machine's own reel strips, small, in a rim of the theme's trim.
    const double gridX = assets::HISTORY_GRID_LEFT;
    const double gridY = (height - assets::HISTORY_GRID_HEIGHT) / 2.0;
    const double gridW = assets::HISTORY_GRID_WIDTH;
    const double gridH = assets::HISTORY_GRID_HEIGHT;
    softShadow(
        canvas,
        [&](cairo_t* target) {
            roundedRect(target, gridX - 3, gridY - 3, gridW + 6, gridH + 6, 6);
            cairo_fill(target);
        },
        4.0, 2.0, 0.6);
    // The reels are drawn at the full size of the machine's window and then scaled down. Gaps,
    // dividers and edge shading have fixed pixel sizes, so drawing straight into the small grid
    // would make them far too heavy.
    Canvas reels(assets::REEL_WINDOW_RIGHT - assets::REEL_WINDOW_LEFT,
                 assets::REEL_WINDOW_BOTTOM - assets::REEL_WINDOW_TOP);
    // Found by name in the frame's list and drawn with the same request, so the small reels take
    // the same theme as the row.
    drawNamed(frameDrawings(), "reel_bg", reels, request);
    paintCanvas(cr, reels, gridX, gridY, gridW, gridH);
    SavedState saved(cr);
    // The stroke is 3 wide on a path 2 pixels outside the grid, so it covers 0.5 to 3.5 pixels out
    // and leaves the reel picture itself uncovered.
    roundedRect(cr, gridX - 2, gridY - 2, gridW + 4, gridH + 4, 5);
    Pattern rim = metalPattern(gridX, gridY, gridX, gridY + gridH, theme.trim);
    cairo_set_source(cr, rim.get());
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

}  // namespace

// The names are the keys these pictures are listed under, in the same form as the frame's list.
DrawingList historyDrawings() {
    return {{"History/background", drawHistoryBackground}, {"History/row", drawHistoryRow}};
}

}  // namespace baker
