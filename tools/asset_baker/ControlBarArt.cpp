// The control bar under the machine and the panel behind the automatic-spin choices.
//
// The bar is five cells side by side. Each cell has an engraved caption plate at the top and a
// recessed slot under it where the scene writes the value; the LINES and BET cells are wider
// and have a narrow slot with a round socket either side for their minus and plus buttons.

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "Backdrop.h"
#include "Drawings.h"
#include "Glow.h"
#include "Shapes.h"
#include "Text.h"
#include "Theme.h"
#include "game/scenes/AssetCatalog.h"

namespace baker {
namespace {

struct Cell {
    std::string_view caption;
    double width;
    bool withButtons;  // a minus and a plus button flank the value
};

constexpr std::array<Cell, 5> CELLS{{
    {"LINES", 280.0, true},
    {"BET", 280.0, true},
    {"TOTAL BET", 240.0, false},
    {"WIN", 240.0, false},
    {"CREDITS", 240.0, false},
}};
static_assert(
    [] {
        double total = 0.0;
        for (const Cell& cell : CELLS) {
            total += cell.width;
        }
        return total;
    }() == game::assets::DESIGN_WIDTH,
    "the cells span the whole bar");
constexpr double CAPTION_TOP = 14.0;
constexpr double CAPTION_HEIGHT = 24.0;
constexpr double CAPTION_WIDTH = 128.0;
constexpr double SLOT_TOP = 48.0;
constexpr double SLOT_HEIGHT = 60.0;
constexpr double WIDE_SLOT = 208.0;
constexpr double NARROW_SLOT = 128.0;
constexpr double SOCKET_OFFSET = 98.0;  // from the cell centre to a button socket's centre
constexpr double SOCKET_RADIUS = 31.0;

void drawCaptionPlate(Canvas& canvas, const ThemeLook& theme, double cx, std::string_view text) {
    cairo_t* cr = canvas.cr();
    const double x = cx - CAPTION_WIDTH / 2;
    softShadow(
        canvas,
        [&](cairo_t* target) {
            roundedRect(target, x, CAPTION_TOP, CAPTION_WIDTH, CAPTION_HEIGHT, 12);
            cairo_fill(target);
        },
        3.0, 2.0, 0.6);
    {
        SavedState saved(cr);
        roundedRect(cr, x, CAPTION_TOP, CAPTION_WIDTH, CAPTION_HEIGHT, 12);
        Pattern plate = metalPattern(0, CAPTION_TOP, 0, CAPTION_TOP + CAPTION_HEIGHT, theme.trim);
        cairo_set_source(cr, plate.get());
        cairo_fill(cr);
    }
    // Engraved: dark letters with a light lip under them.
    TextStyle lip;
    lip.size = 13.0;
    lip.letterSpacing = 1.5;
    lip.maxWidth = CAPTION_WIDTH - 18;
    lip.top = lip.bottom = Rgba{1, 1, 1, 0.55};
    drawText(canvas, text, cx, CAPTION_TOP + CAPTION_HEIGHT / 2 + 1.0, lip);
    TextStyle letters = lip;
    letters.top = theme.deep.withAlpha(0.95);
    letters.bottom = theme.deep.lighter(0.15).withAlpha(0.95);
    drawText(canvas, text, cx, CAPTION_TOP + CAPTION_HEIGHT / 2, letters);
}

void drawSocket(Canvas& canvas, const ThemeLook& theme, double cx, double cy) {
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    cairo_arc(cr, cx, cy, SOCKET_RADIUS, 0, 2 * std::numbers::pi);
    Pattern ring = metalPattern(0, cy - SOCKET_RADIUS, 0, cy + SOCKET_RADIUS, theme.trim);
    cairo_set_source(cr, ring.get());
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, SOCKET_RADIUS - 3, 0, 2 * std::numbers::pi);
    Pattern hollow = radialPattern(cx, cy + 4, 4, cx, cy, SOCKET_RADIUS);
    addStop(hollow.get(), 0.0, theme.deep.lighter(0.1));
    addStop(hollow.get(), 1.0, Rgba{0, 0, 0, 1});
    cairo_set_source(cr, hollow.get());
    cairo_fill(cr);
}

void drawBottomBar(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const double width = canvas.width();
    const double height = canvas.height();
    cairo_t* cr = canvas.cr();
    drawBackdrop(canvas, theme, 0, 0, width, height, theme.panel.lighter(0.06),
                 theme.deep.darker(0.2));
    {
        SavedState saved(cr);
        cairo_rectangle(cr, 0, 0, width, height);
        Pattern sheen = verticalPattern(0, height * 0.5, Rgba{1, 1, 1, 0.08}, Rgba{1, 1, 1, 0});
        cairo_set_source(cr, sheen.get());
        cairo_fill(cr);
    }
    drawRail(canvas, theme.trim, 0, 0, width, 6);
    // The cells fill the design width in the middle; the bar runs on to the picture's edges.
    const double cellsLeft = (width - game::assets::DESIGN_WIDTH) / 2.0;
    // Fine dividers between the cells.
    std::vector<double> dividers;
    double x = cellsLeft;
    for (std::size_t i = 0; i + 1 < CELLS.size(); ++i) {
        x += CELLS[i].width;
        dividers.push_back(x);
    }
    if (cellsLeft > 0.0) {
        dividers.push_back(cellsLeft);
        dividers.push_back(cellsLeft + game::assets::DESIGN_WIDTH);
    }
    for (const double at : dividers) {
        SavedState saved(cr);
        cairo_rectangle(cr, at - 1, 16, 2, height - 40);
        Pattern divider = verticalPattern(16, height - 24, theme.trim.mid.withAlpha(0.0),
                                          theme.trim.mid.withAlpha(0.0));
        addStop(divider.get(), 0.5, theme.trim.mid.withAlpha(0.6));
        cairo_set_source(cr, divider.get());
        cairo_fill(cr);
    }
    double left = cellsLeft;
    for (const Cell& cell : CELLS) {
        const double cx = left + cell.width / 2;
        left += cell.width;
        drawCaptionPlate(canvas, theme, cx, cell.caption);
        const double slot = cell.withButtons ? NARROW_SLOT : WIDE_SLOT;
        drawInset(canvas, cx - slot / 2, SLOT_TOP, slot, SLOT_HEIGHT, 12, theme.deep.darker(0.3),
                  theme.trim.mid);
        if (cell.withButtons) {
            drawSocket(canvas, theme, cx - SOCKET_OFFSET, SLOT_TOP + SLOT_HEIGHT / 2);
            drawSocket(canvas, theme, cx + SOCKET_OFFSET, SLOT_TOP + SLOT_HEIGHT / 2);
        }
    }
    drawRail(canvas, theme.trim, 0, height - 26, width, 3);
    drawBulbRow(canvas, 24, width - 24, height - 12, 32, 3.5, theme.bulb, Rgba{1, 1, 1, 1});
}

void drawAutoMenu(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    PanelStyle style;
    style.top = theme.panel.lighter(0.12);
    style.bottom = theme.deep;
    style.rim = theme.trim;
    style.rimWidth = 5;
    style.radius = 20;
    style.shadowOpacity = 0.5;
    drawPanel(canvas, 4, 2, canvas.width() - 8, canvas.height() - 10, style);
    drawThemePattern(canvas, theme, 12, 10, canvas.width() - 24, canvas.height() - 26, 0.5);
}

}  // namespace

DrawingList controlBarDrawings() {
    return {{"bottom_bg", drawBottomBar}, {"auto_menu", drawAutoMenu}};
}

}  // namespace baker
