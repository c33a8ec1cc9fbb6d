// The instruction panel: its background, the two heading banners and the "how to play" page.
// The pay table and the payline chart pages have files of their own.

#include <string>

#include "Backdrop.h"
#include "Banner.h"
#include "ButtonKit.h"
#include "Drawings.h"
#include "Glow.h"
#include "InstructionStyle.h"
#include "Shapes.h"
#include "SymbolArt.h"
#include "Text.h"
#include "Theme.h"
#include "game/state/CONSTANT.h"
#include "game/state/LinePattern.h"

namespace baker {
namespace {

// Draws what lies behind the pages, from back to front. The page contents are separate drawings,
// so nothing here depends on which page is shown.
void drawBackground(Canvas& canvas, const DrawRequest& request) {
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
    // The page area, a calm plate under the pages' own drawings.
    const double pageX = (width - PAGE_WIDTH) / 2;
    // The plate is centred across and 6 pixels larger than the page on each side, so a page laid
    // over it leaves the border showing.
    drawInset(canvas, pageX - 6, PAGE_TOP - 6, PAGE_WIDTH + 12, PAGE_HEIGHT + 12, 18,
              theme.deep.darker(0.3), theme.trim.mid);
    drawBulbRow(canvas, 60, width - 60, 22, 38, 4.0, theme.bulb, Rgba{1, 1, 1, 1});
    for (const double x : {30.0, width - 30.0}) {
        drawGem(canvas, x, height / 2, 9, theme.glow);
    }
}

// Shared by both banners. The ribbon is sized from the canvas: a picture 610 wide gets a band of
// 500, which leaves 55 pixels free at each end.
void drawHeading(Canvas& canvas, const ThemeLook& theme, std::string_view text) {
    const double width = canvas.width();
    const double bandWidth = width / 1.22;
    drawRibbon(canvas, width / 2, canvas.height() * 0.42, bandWidth, canvas.height() * 0.72,
               theme.light.darker(0.15), text, theme.trim);
}

void drawHowToPlayHeading(Canvas& canvas, const DrawRequest& request) {
    drawHeading(canvas, themeLook(request.theme), "HOW TO PLAY");
}

void drawWaysToWinHeading(Canvas& canvas, const DrawRequest& request) {
    drawHeading(canvas, themeLook(request.theme), "WAYS TO WIN");
}

// A step card: number medallion, a miniature, a title and a short explanation.
void drawStep(Canvas& canvas, const ThemeLook& theme, int number, double x, double width,
              std::string_view title, const std::string& text, const Canvas& miniature) {
    constexpr double top = 8.0;
    constexpr double height = 212.0;
    drawCard(canvas, theme, x, top, width, height);
    const double cx = x + width / 2;
    // The miniature keeps its own size and is centred across the card, so a picture 180 wide
    // starts 90 left of the middle. The medallion follows, and lies on top should the two overlap.
    paintCanvas(canvas.cr(), miniature, cx - miniature.width() / 2.0, top + 18, miniature.width(),
                miniature.height());
    drawNumberMedallion(canvas, theme, x + 26, top + 26, number);
    TextStyle heading = headingStyle(theme);
    // Limits the title to the card's width less 12 pixels at each side.
    heading.maxWidth = width - 24;
    drawText(canvas, title, cx, top + 120, heading);
    ParagraphStyle body;
    body.size = 17;
    body.alignment = PANGO_ALIGN_CENTER;
    drawParagraph(canvas, text, x + 14, top + 140, width - 28, body);
}

// A rule card with its icon on the left and text beside it. The icon's own size sets the layout:
// at 88 by 88 it sits 12 from the top and bottom, and the text starts 112 in and is 128 narrower
// than the card.
void drawRule(Canvas& canvas, const ThemeLook& theme, double x, double y, double width,
              const Canvas& icon, const std::string& text) {
    constexpr double height = 112.0;
    drawCard(canvas, theme, x, y, width, height);
    paintCanvas(canvas.cr(), icon, x + 12, y + (height - icon.height()) / 2, icon.width(),
                icon.height());
    ParagraphStyle body;
    body.size = 18;
    const double textX = x + 24 + icon.width();
    drawParagraph(canvas, text, textX, y + 16, width - (textX - x) - 16, body);
}

// At 88 pixels the symbol fits a rule card's height of 112 with 12 to spare above and below.
Canvas symbolIcon(int theme, int kind) {
    Canvas icon(88, 88);
    drawSymbol(icon, theme, kind, 0, 0, 88);
    return icon;
}

// The desktop keys, on a line of their own under each step's words (Esc is the back key; Space
// and Enter also press a popup's main button).
const std::string kKeys = "\n<span size='smaller'>";
// Closes the span that kKeys opens. The two must be used as a pair, since Pango rejects markup
// with unbalanced tags.
const std::string kKeysEnd = "</span>";

// Builds small pictures from the game's own drawings, then lays out three step cards above four
// rule cards. The steps end at 220, and the rules start at 234 and 356, so the rule rows are 10
// pixels apart.
void drawHowToPlay(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const double width = canvas.width();
    const DrawingList buttons = themedButtonDrawings();

    // Step miniatures: the real line buttons, a coin stack of the bet, the spin button.
    Canvas lines(180, 84);
    {
        Canvas minus(60, 60);
        Canvas plus(60, 60);
        drawNamed(buttons, "line_minus", minus, request);
        drawNamed(buttons, "line_plus", plus, request);
        // The buttons take 0 to 60 and 120 to 180, which leaves the middle 60 pixels for the
        // number at 90. They span 12 to 72 in height, so their middle matches the text's 42.
        paintCanvas(lines.cr(), minus, 0, 12, 60, 60);
        paintCanvas(lines.cr(), plus, 120, 12, 60, 60);
        TextStyle count = headingStyle(theme);
        count.size = 34;
        drawText(lines, std::to_string(game::CONSTANT::LINE_COUNT), 90, 42, count);
    }
    Canvas bet(180, 84);
    {
        Canvas coin(40, 40);
        // The coin is drawn once and then pasted ten times.
        drawNamed(uiDrawings(), "Common/Effects/coin", coin, request);
        for (int i = 0; i < 5; ++i) {
            // Two stacks grow upwards from the bottom edge: the left one starts at 40 with coins
            // 44 high, the right one at 44 with coins 40 high. Each later coin covers part of the
            // one below, and the small sideways shifts keep the piles uneven.
            paintCanvas(bet.cr(), coin, 48 + (i % 2) * 8, 40 - i * 9, 44, 44);
            paintCanvas(bet.cr(), coin, 96 + ((i + 1) % 2) * 6, 44 - i * 7, 40, 40);
        }
    }
    Canvas spin(84, 84);
    drawNamed(buttons, "spin", spin, request);

    constexpr double gap = 18.0;
    // Three cards and two gaps fill the width exactly: at 936 the cards are 300 wide and start at
    // 0, 318 and 636.
    const double cardWidth = (width - 2 * gap) / 3;
    // The count in the text comes from the same constant as the number in the miniature, so the
    // two cannot disagree.
    drawStep(canvas, theme, 1, 0, cardWidth, "CHOOSE LINES",
             "Use <b>−</b> and <b>+</b> to play 1 to " +
                 std::to_string(game::CONSTANT::LINE_COUNT) + " paylines." + kKeys +
                 "Keys <b>← →</b>" + kKeysEnd,
             lines);
    drawStep(canvas, theme, 2, cardWidth + gap, cardWidth, "SET YOUR BET",
             "Pick a bet per line.\nTotal bet = lines × bet." + kKeys +
                 "Keys <b>↑ ↓</b> · <b>Esc</b> back" + kKeysEnd,
             bet);
    drawStep(canvas, theme, 3, 2 * (cardWidth + gap), cardWidth, "SPIN!",
             "Wins pay left to right,\nstarting on the first reel." + kKeys +
                 "<b>Space</b>/<b>Enter</b> spin, stop, OK" + kKeysEnd,
             spin);

    const double ruleWidth = (width - gap) / 2;
    // `accent` opens two tags and `close` ends them in reverse order, so each use of one needs the
    // other after it.
    const std::string accent = "<span foreground='" + markupColour(theme) + "'><b>";
    const std::string close = "</b></span>";
    const std::string freeSpins = std::to_string(game::CONSTANT::TOTAL_FREE_SPIN);
    drawRule(canvas, theme, 0, 234, ruleWidth, symbolIcon(request.theme, game::CONSTANT::WILD),
             accent + "WILD" + close +
                 " stands in for every ordinary symbol. It lands on reels 2, 3 and 4.");
    // The no-break space ties the number of free spins to the word FREE, so a line cannot end
    // between them.
    drawRule(canvas, theme, ruleWidth + gap, 234, ruleWidth,
             symbolIcon(request.theme, game::CONSTANT::SCATTER),
             "3 or more " + accent + "SCATTER" + close + " anywhere award " + accent + freeSpins +
                 "\u00A0FREE SPINS" + close + ".");
    drawRule(canvas, theme, 0, 356, ruleWidth, symbolIcon(request.theme, game::CONSTANT::BONUS),
             "3 or more " + accent + "BONUS" + close + " anywhere open the " + accent +
                 "BONUS GAME" + close + ".");
    Canvas doubleUp(120, 45);
    {
        // The button is drawn at 170 by 64 and then reduced to 120 by 45, nearly the same
        // proportions, so its lettering shrinks along with it.
        Canvas button(170, 64);
        drawNamed(buttons, "double_up", button, request);
        paintCanvas(doubleUp.cr(), button, 0, 0, doubleUp.width(), doubleUp.height());
    }
    drawRule(canvas, theme, ruleWidth + gap, 356, ruleWidth, doubleUp,
             "After a win, " + accent + "DOUBLE UP" + close +
                 " to gamble it on the colour or suit of a card.");
}

}  // namespace

// Each name is a lookup key and has to match its users letter for letter, unusual spellings
// included.
DrawingList instructionDrawings() {
    DrawingList drawings{
        {"Instructions/background", drawBackground},
        {"Instructions/page1", drawHowToPlay},
        {"Instructions/instruction", drawHowToPlayHeading},
        {"Instructions/ways_to_win_lable", drawWaysToWinHeading},
    };
    // The pay table, payline chart and odds drawings are added after this panel's own, in that
    // order.
    for (const DrawingList& more : {payTableDrawings(), paylineChartDrawings(), oddsDrawings()}) {
        drawings.insert(drawings.end(), more.begin(), more.end());
    }
    return drawings;
}

}  // namespace baker
