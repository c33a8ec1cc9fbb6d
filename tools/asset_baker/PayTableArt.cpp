// The pay table page, drawn from the game's own payout table so the page can never promise
// other pays than the machine makes.

#include <array>
#include <string>

#include "Drawings.h"
#include "InstructionStyle.h"
#include "SymbolArt.h"
#include "Text.h"
#include "Theme.h"
#include "game/state/CONSTANT.h"
#include "game/state/PointManager.h"

namespace baker {
namespace {

using game::CONSTANT;
using game::PointManager;

// Nine paying symbols get a card each, three to a row, a fourth row explains WILD, SCATTER and
// BONUS, and a note closes the page. drawPayTable works out the grid and hands each cell to
// drawPays or drawSpecial, which lay the card first, then the symbol, then the text, because later
// drawing covers earlier. Pays and the free spin count are read from the game's code while
// drawing, so a change there alters the page without an edit here.
constexpr int FIRST_PAID_MATCH = 3;
constexpr const char* NO_BREAK = "\u00A0";  // keeps a count on the line of its word

// The most valuable symbols first, three to a row.
constexpr std::array<int, 9> DISPLAY_ORDER{
    CONSTANT::OBJECT9, CONSTANT::OBJECT8, CONSTANT::OBJECT7, CONSTANT::OBJECT6, CONSTANT::OBJECT5,
    CONSTANT::OBJECT4, CONSTANT::OBJECT3, CONSTANT::OBJECT2, CONSTANT::OBJECT1,
};

void drawPays(Canvas& canvas, const ThemeLook& theme, int kind, double x, double y, double width,
              double height) {
    drawCard(canvas, theme, x, y, width, height);
    constexpr double tile = 92.0;
    drawSymbol(canvas, theme.number, kind, x + 8, y + (height - tile) / 2, tile);
    TextStyle count = headingStyle(theme);
    count.size = 20;
    count.letterSpacing = 0;
    count.align = -1.0;
    TextStyle value;
    value.size = 22;
    value.align = 1.0;
    value.outline = Rgba{0, 0, 0, 0.7};
    value.outlineWidth = 1.5;
    const double countX = x + tile + 26;
    const double valueX = x + width - 34;
    int line = 0;
    // Counts down so that the longest match heads the card. Matches shorter than FIRST_PAID_MATCH
    // are not looked up.
    for (int matches = PointManager::MATCH_COLUMNS; matches >= FIRST_PAID_MATCH; --matches) {
        const int pays =
            PointManager::getPointsForObjets(matches, static_cast<CONSTANT::OBJECT_TYPE>(kind));
        // Skipping before the increment below keeps the rows closed up: line counts rows drawn,
        // not matches tried. The first three rows land at y + 26, y + 54 and y + 82, which suits a
        // card 100 high.
        if (pays == 0) {
            continue;
        }
        const double rowY = y + 26 + line * 28;
        drawText(canvas, std::to_string(matches) + " ×", countX, rowY, count);
        drawText(canvas, std::to_string(pays), valueX, rowY, value);
        ++line;
    }
}

void drawSpecial(Canvas& canvas, const ThemeLook& theme, int kind, double x, double y, double width,
                 double height, const std::string& text) {
    drawCard(canvas, theme, x, y, width, height);
    constexpr double tile = 88.0;
    drawSymbol(canvas, theme.number, kind, x + 8, y + (height - tile) / 2, tile);
    ParagraphStyle body;
    body.size = 16;
    // The text starts 106 to the right of the card's left edge (88 + 18), and a width of width -
    // 116 stops it 10 short of the right edge.
    drawParagraph(canvas, text, x + tile + 18, y + 14, width - tile - 28, body);
}

void drawPayTable(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const double width = canvas.width();
    constexpr double gap = 12.0;
    constexpr double rowHeight = 100.0;
    // Three columns have two gaps between them: a canvas 924 wide gives (924 - 24) / 3 = 300 per
    // card.
    const double cellWidth = (width - 2 * gap) / 3;
    for (std::size_t i = 0; i < DISPLAY_ORDER.size(); ++i) {
        const double x = static_cast<double>(i % 3) * (cellWidth + gap);
        // Integer division picks the row and the remainder the column, so i = 4 is the middle card
        // of the second row. Rows are 107.2 apart.
        const double y = static_cast<double>(i / 3) * (rowHeight + gap * 0.6);
        drawPays(canvas, theme, DISPLAY_ORDER[i], x, y, cellWidth, rowHeight);
    }
    // Opens two tags, which close ends in reverse order, so each use of accent needs a close after
    // it.
    const std::string accent = "<span foreground='" + markupColour(theme) + "'><b>";
    const std::string close = "</b></span>";
    const std::string freeSpins = std::to_string(CONSTANT::TOTAL_FREE_SPIN);
    // Three rows of 107.2 plus 4 put this row at 325.6 and its end at 431.6. The canvas must be
    // tall enough to leave the note room below that.
    const double specialsTop = 3 * (rowHeight + gap * 0.6) + 4;
    const double specialsHeight = 106;
    drawSpecial(canvas, theme, CONSTANT::WILD, 0, specialsTop, cellWidth, specialsHeight,
                accent + "WILD" + close +
                    " replaces any symbol on a line, except SCATTER and "
                    "BONUS.");
    // Only the number of spins follows the game's constant; the "3 or more" is fixed wording.
    drawSpecial(
        canvas, theme, CONSTANT::SCATTER, cellWidth + gap, specialsTop, cellWidth, specialsHeight,
        "3 or more anywhere: " + accent + freeSpins + NO_BREAK + "FREE SPINS" + close + ".");
    drawSpecial(canvas, theme, CONSTANT::BONUS, 2 * (cellWidth + gap), specialsTop, cellWidth,
                specialsHeight, "3 or more anywhere: the " + accent + "BONUS GAME" + close + ".");
    TextStyle note;
    note.bold = false;
    note.size = 15;
    note.top = note.bottom = Rgba{1, 1, 1, 0.85};
    drawText(canvas, "Pays are multiples of the bet per line, for matches from the first reel.",
             width / 2, canvas.height() - 10, note);
}

}  // namespace

DrawingList payTableDrawings() {
    return {{"Instructions/page2", drawPayTable}};
}

}  // namespace baker
