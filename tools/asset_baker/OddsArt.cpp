// The odds page: what the machine pays back and how often, computed exactly from the game's
// own rules when the pictures are baked, so the page always tells what the reels really do.

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "Drawings.h"
#include "InstructionStyle.h"
#include "SymbolArt.h"
#include "Text.h"
#include "Theme.h"
#include "game/state/CONSTANT.h"
#include "math/BonusGames.h"
#include "math/PaySheet.h"

namespace baker {
namespace {

using game::CONSTANT;

// Both the computation and the table's columns read this list, so each column has its figures. The
// 1 has to stay in it, because drawOdds looks up the one-line figures for its note.
constexpr int SHOWN_LINES[] = {1, 10, 20};

const paysheet::PaySheet& sheet() {
    // Computed on the first call and kept for the rest of the run, so the many lookups on a page,
    // and the pages of further themes, reuse one result.
    static const paysheet::PaySheet computed =
        paysheet::ComputePaySheet(std::vector<int>(std::begin(SHOWN_LINES), std::end(SHOWN_LINES)));
    return computed;
}

// Takes a fraction, not a percentage: 0.953 becomes "95.3%".
std::string percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", 100 * share);
    return text;
}

// The chance has to be above zero, since it is the divisor. A chance of 0.0123 gives 81.3 and
// reads "1 in 81 spins".
std::string oneIn(double chance) {
    char text[48];
    std::snprintf(text, sizeof text, "1 in %.0f spins", 1.0 / chance);
    return text;
}

void drawLineFigures(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
                     double height) {
    drawCard(canvas, theme, x, y, width, height);
    TextStyle heading = headingStyle(theme);
    heading.size = 22;
    TextStyle label = heading;
    label.size = 19;
    label.align = -1.0;
    TextStyle value;
    value.size = 26;
    value.outline = Rgba{0, 0, 0, 0.7};
    value.outlineWidth = 1.5;
    const double labelX = x + 26;
    const double firstColumn = x + width * 0.47;
    // The columns share the space from 47% of the card to 20 pixels before its right edge. On a
    // card 900 wide at x = 0 they start at 423 and are about 152 wide, so the first is centred
    // near 499.
    const double columnWidth = (x + width - 20 - firstColumn) / std::size(SHOWN_LINES);
    const double headY = y + 30;
    for (std::size_t c = 0; c < std::size(SHOWN_LINES); ++c) {
        const int lines = SHOWN_LINES[c];
        drawText(canvas, std::to_string(lines) + (lines == 1 ? " LINE" : " LINES"),
                 firstColumn + (c + 0.5) * columnWidth, headY, heading);
    }
    const double returnY = y + 84;
    const double hitY = y + 132;
    drawText(canvas, "LINE WINS PAY BACK", labelX, returnY, label);
    drawText(canvas, "SPINS THAT WIN", labelX, hitY, label);
    for (std::size_t c = 0; c < std::size(SHOWN_LINES); ++c) {
        const paysheet::LineFigures& figures = sheet().at(SHOWN_LINES[c]);
        const double cx = firstColumn + (c + 0.5) * columnWidth;
        drawText(canvas, percent(figures.returnPerCredit), cx, returnY, value);
        drawText(canvas, percent(figures.hitFrequency), cx, hitY, value);
    }
}

void drawFeature(Canvas& canvas, const ThemeLook& theme, int kind, double x, double y, double width,
                 double height, std::string_view title, double chance) {
    drawCard(canvas, theme, x, y, width, height);
    constexpr double tile = 84.0;
    drawSymbol(canvas, theme.number, kind, x + 12, y + (height - tile) / 2, tile);
    TextStyle heading = headingStyle(theme);
    heading.size = 20;
    heading.align = -1.0;
    // The text starts at tile + 28 and may be width - tile - 40 wide, so the title ends at least
    // 12 pixels before the card's right edge, matching the margin left of the symbol.
    heading.maxWidth = width - tile - 40;
    const double textX = x + tile + 28;
    drawText(canvas, title, textX, y + 32, heading);
    TextStyle value;
    value.size = 26;
    value.align = -1.0;
    value.outline = Rgba{0, 0, 0, 0.7};
    value.outlineWidth = 1.5;
    drawText(canvas, oneIn(chance), textX, y + 68, value);
}

std::string titleOf(std::string_view name) {
    std::string title;
    for (const char c : name) {
        // A name like "pick-a-box" becomes "PICK A BOX". The cast to unsigned char is needed
        // because toupper is undefined for negative values other than EOF, which a plain char can
        // hold.
        title += c == '-' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return title;
}

// Rounds to the nearest credit, with halves going away from zero: 12.5 becomes 13.
std::string wholeCredits(double amount) {
    return std::to_string(std::llround(amount));
}

// Each bonus game's average win at the lowest bet, at the best play and guessing at random.
void drawBonusGames(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
                    double height) {
    drawCard(canvas, theme, x, y, width, height);
    const int bet = CONSTANT::betList.front().front();
    TextStyle heading = headingStyle(theme);
    heading.size = 18;
    heading.maxWidth = width - 40;
    drawText(canvas, "BONUS GAMES: THE AVERAGE WIN AT A LINE BET OF " + std::to_string(bet),
             x + width / 2, y + 24, heading);
    TextStyle name = headingStyle(theme);
    name.size = 15;
    TextStyle value;
    value.size = 24;
    value.outline = Rgba{0, 0, 0, 0.7};
    value.outlineWidth = 1.5;
    TextStyle note;
    note.size = 13;
    note.bold = false;
    note.top = note.bottom = Rgba{1, 1, 1, 0.85};
    const auto games = paysheet::BonusGamesAt(bet);
    // The columns follow the number of games, inside a margin of 10 pixels on each side. Four
    // games on a card 820 wide get 200 each, centred at 110, 310, 510 and 710.
    const double columnWidth = (width - 20) / static_cast<double>(games.size());
    for (std::size_t k = 0; k < games.size(); ++k) {
        const paysheet::BonusGameAverages& game = games[k];
        const double cx = x + 10 + (static_cast<double>(k) + 0.5) * columnWidth;
        name.maxWidth = columnWidth - 12;
        drawText(canvas, titleOf(game.name), cx, y + 52, name);
        drawText(canvas, wholeCredits(game.best), cx, y + 80, value);
        // Where any play is as good, one average says it all and the random figure is left out;
        // otherwise the note sets it against the best play shown above.
        drawText(canvas,
                 game.anyPlay ? std::string("whatever you pick")
                              : "best play; " + wholeCredits(game.random) + " at random",
                 cx, y + 104, note);
    }
}

// Stacks the page from top to bottom, each block's top derived from the one before: the line
// figures end at 160, the two features run from 174 to 270, the bonus games from 284 to 402, and
// the note starts at 414. Changing one height moves everything below it.
void drawOdds(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const double width = canvas.width();
    constexpr double gap = 14.0;
    constexpr double linesHeight = 160;
    drawLineFigures(canvas, theme, 0, 0, width, linesHeight);
    const double featureWidth = (width - gap) / 2;
    constexpr double featureTop = linesHeight + gap;
    constexpr double featureHeight = 96;
    drawFeature(canvas, theme, CONSTANT::SCATTER, 0, featureTop, featureWidth, featureHeight,
                std::to_string(CONSTANT::TOTAL_FREE_SPIN) + " FREE SPINS", sheet().scatterChance);
    drawFeature(canvas, theme, CONSTANT::BONUS, featureWidth + gap, featureTop, featureWidth,
                featureHeight, "BONUS GAME", sheet().bonusChance);
    constexpr double bonusTop = featureTop + featureHeight + gap;
    constexpr double bonusHeight = 118;
    drawBonusGames(canvas, theme, 0, bonusTop, width, bonusHeight);

    const paysheet::LineFigures& one = sheet().at(1);
    ParagraphStyle note;
    note.size = 15;
    note.alignment = PANGO_ALIGN_CENTER;
    note.colour = Rgba{1, 1, 1, 0.9};
    // Opening and closing markup are kept as a pair, because pango rejects text whose tags do not
    // balance.
    const std::string accent = "<span foreground='" + markupColour(theme) + "'><b>";
    const std::string close = "</b></span>";
    // The share added by free spins is the number of them per paid spin times the one-line return
    // of a spin: 0.4 free spins at a return of 0.9 would read "36.0%".
    drawParagraph(canvas,
                  "Exact figures, worked out from the games' own rules. Free spins add " + accent +
                      percent(sheet().freeSpinsPerPaidSpin * one.returnPerCredit) + close +
                      " more; level rewards and the timed bonus come on top. Double up is an "
                      "even bet.",
                  24, bonusTop + bonusHeight + 12, width - 48, note);
}

}  // namespace

// One entry serves all themes, as drawOdds takes the theme from the request.
DrawingList oddsDrawings() {
    return {{"Instructions/odds", drawOdds}};
}

}  // namespace baker
