// The double-up card table: the felt with the places of the deck and the pile, the cards, the
// stake plate, the six guess buttons, the collect button and the result popup.

#include <string>

#include "Backdrop.h"
#include "Banner.h"
#include "ButtonKit.h"
#include "CardKit.h"
#include "Drawings.h"
#include "Glow.h"
#include "Shapes.h"
#include "Text.h"
#include "Theme.h"
#include "game/scenes/AssetCatalog.h"

namespace baker {
namespace {

namespace assets = game::assets;

// The design area's left edge on the wide table picture.
constexpr double kDesignLeft = (assets::WIDE_WIDTH - assets::DESIGN_WIDTH) / 2.0;
// Where the scene puts the deck and the pile (8.2 units either side of the middle, 0.6 above
// it), in design pixels.
constexpr double kDeckX = 640.0 + 8.2 * 50.0;
constexpr double kPileX = 640.0 - 8.2 * 50.0;
// This comes to 330, with the deck at x 1050 and the pile at x 230. The x values count from the
// design area's left edge, so users add kDesignLeft; y needs no such shift.
constexpr double kPlaceY = 360.0 - 0.6 * 50.0;

// The cloth's radial gradient runs from `top` at its centre to `bottom` at the outside.
struct Felt {
    Rgba top;
    Rgba bottom;
};

// The cloth of each theme's table: casino green, sea blue, night violet.
Felt feltOf(int theme) {
    // Only 1 and 2 are matched by number; 3 and anything else, including the 0 of an unthemed
    // request, get the violet cloth.
    switch (theme) {
        case 1:
            return {Rgba::hex(0x147A40), Rgba::hex(0x053018)};
        case 2:
            return {Rgba::hex(0x0E6488), Rgba::hex(0x02233A)};
        default:
            return {Rgba::hex(0x3A1270), Rgba::hex(0x0A0318)};
    }
}

// Draws an empty card place centred on (cx, kPlaceY), with its caption below. `cx` is in canvas
// pixels, so the caller has already added kDesignLeft.
void drawPlace(Canvas& canvas, const ThemeLook& theme, double cx, std::string_view caption) {
    cairo_t* cr = canvas.cr();
    // Cards lie on the table at half size, and the extra 16 pixels leave a gap of 8 on every side
    // of one.
    const double w = assets::DOUBLE_UP_CARD_WIDTH * 0.5 + 16;
    const double h = assets::DOUBLE_UP_CARD_HEIGHT * 0.5 + 16;
    SavedState saved(cr);
    roundedRect(cr, cx - w / 2, kPlaceY - h / 2, w, h, 12);
    setSource(cr, Rgba{0, 0, 0, 0.22});
    cairo_fill_preserve(cr);
    const double dashes[] = {10.0, 6.0};
    // The dash pattern is part of the cairo state, so without `saved` it would carry over to later
    // strokes on this canvas.
    cairo_set_dash(cr, dashes, 2, 0);
    setSource(cr, theme.trim.light.withAlpha(0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle style;
    style.size = 22;
    style.top = theme.trim.light;
    style.bottom = theme.trim.mid;
    style.shadow = Rgba{0, 0, 0, 0.7};
    style.letterSpacing = 3;
    drawText(canvas, caption, cx, kPlaceY + h / 2 + 24, style);
}

// Paints from back to front: backdrop, rail, cloth, pattern, ring, texts, places and lastly the
// deck. Each layer covers what lies under it, so the order matters.
void drawTable(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const Felt felt = feltOf(request.theme);
    cairo_t* cr = canvas.cr();
    drawBackdrop(canvas, theme, 0, 0, canvas.width(), canvas.height(), theme.base, theme.deep);
    // The cloth, a rounded table inside a rail of the theme's metal, over the design area.
    const double x = kDesignLeft + 14;
    const double y = 14;
    const double w = assets::DESIGN_WIDTH - 28;
    const double h = canvas.height() - 28;
    {
        SavedState saved(cr);
        // The rail is a full metal shape 8 pixels larger on each side than the cloth. The cloth is
        // filled over it, leaving only that border visible.
        roundedRect(cr, x - 8, y - 8, w + 16, h + 16, 46);
        Pattern rail = metalPattern(x, y, x + w, y + h, theme.trim);
        cairo_set_source(cr, rail.get());
        cairo_fill(cr);
        roundedRect(cr, x, y, w, h, 40);
        // Both circles share a centre slightly above the middle of the cloth. Inside the first 40
        // pixels the colour is plain `top`; it reaches `bottom` at 0.6 of the cloth's width.
        Pattern cloth =
            radialPattern(x + w / 2, y + h * 0.45, 40, x + w / 2, y + h * 0.45, w * 0.6);
        addStop(cloth.get(), 0.0, felt.top);
        addStop(cloth.get(), 1.0, felt.bottom);
        cairo_set_source(cr, cloth.get());
        cairo_fill(cr);
    }
    drawThemePattern(canvas, theme, x, y, w, h, 0.18);
    // A faint ring under the card in the middle.
    {
        SavedState saved(cr);
        // 640 is half the design width, so the ring stays in the middle however wide the picture
        // is.
        cairo_arc(cr, kDesignLeft + 640, 360, 200, 0, 6.2831853);
        setSource(cr, theme.trim.light.withAlpha(0.12));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    drawHeadline(canvas, "DOUBLE UP", kDesignLeft + 190, 80, 46, 300, theme.glow);
    ParagraphStyle hint;
    hint.size = 19;
    hint.colour = theme.trim.light;
    hint.alignment = PANGO_ALIGN_CENTER;
    drawParagraph(canvas, "Guess the <b>colour</b>: win x2\nGuess the <b>suit</b>: win x4",
                  kDesignLeft + 40, 118, 300, hint);
    drawPlace(canvas, theme, kDesignLeft + kDeckX, "DECK");
    drawPlace(canvas, theme, kDesignLeft + kPileX, "PLAYED");
    // The deck's cards, face down, stacked in its place.
    Canvas back(static_cast<int>(assets::DOUBLE_UP_CARD_WIDTH * 0.5),
                static_cast<int>(assets::DOUBLE_UP_CARD_HEIGHT * 0.5));
    drawCardBack(back, theme);
    // Counts down so that the top card, k = 0, is painted last and sits exactly in its place. The
    // lowest, k = 3, peeks out 6 pixels to the right and 7.5 above.
    for (int k = 3; k >= 0; --k) {
        paintCanvas(cr, back, kDesignLeft + kDeckX - back.width() / 2.0 + k * 2.0,
                    kPlaceY - back.height() / 2.0 - k * 2.5, back.width(), back.height());
    }
}

void drawBack(Canvas& canvas, const DrawRequest& request) {
    drawCardBack(canvas, themeLook(request.theme));
}

// `face` indexes SUIT_GLYPHS without a check, so it must be 0 to 3. The letter style runs from a
// slightly lighter shade at the top to the plain suit colour.
void drawSuit(Canvas& canvas, int face, double cx, double cy, double size) {
    TextStyle style;
    style.family = SANS;
    style.size = size;
    style.top = suitColour(face).lighter(0.15);
    style.bottom = suitColour(face);
    drawText(canvas, SUIT_GLYPHS[face], cx, cy, style);
}

// DrawFn is a plain function pointer and cannot carry a face number, so the face is a template
// argument and each suit gets a function of its own.
template <int Face>
void drawFace(Canvas& canvas, const DrawRequest& request) {
    drawCardFace(canvas, themeLook(request.theme));
    const double w = canvas.width();
    const double h = canvas.height();
    TextStyle rank;
    rank.family = SERIF;
    rank.size = w * 0.2;
    rank.top = suitColour(Face);
    rank.bottom = suitColour(Face);
    drawText(canvas, "A", w * 0.2, h * 0.13, rank);
    drawSuit(canvas, Face, w * 0.2, h * 0.25, w * 0.16);
    {
        // The same corner, upside down, at the bottom right.
        SavedState saved(canvas.cr());
        // Moving the origin to the bottom right corner before the half turn lets the same
        // coordinates serve again: (0.2w, 0.13h) lands on (0.8w, 0.87h).
        cairo_translate(canvas.cr(), w, h);
        cairo_rotate(canvas.cr(), 3.14159265);
        drawText(canvas, "A", w * 0.2, h * 0.13, rank);
        drawSuit(canvas, Face, w * 0.2, h * 0.25, w * 0.16);
    }
    // Drawn after the state is restored, so the large middle suit stands upright.
    drawSuit(canvas, Face, w / 2, h / 2, w * 0.55);
}

void drawStakePlate(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    PanelStyle style;
    style.top = theme.panel.lighter(0.1);
    style.bottom = theme.deep;
    style.rim = theme.trim;
    style.radius = 20;
    style.rimWidth = 5;
    drawPanel(canvas, 6, 4, canvas.width() - 12, canvas.height() - 10, style);
    TextStyle caption;
    caption.size = 20;
    caption.top = theme.trim.light;
    caption.bottom = theme.trim.mid;
    caption.letterSpacing = 4;
    caption.shadow = Rgba{0, 0, 0, 0.7};
    drawText(canvas, "AT STAKE", canvas.width() / 2.0, 26, caption);
    // The slot keeps 30 pixels from either side and follows the canvas width, while its top and
    // its height of 52 are fixed.
    drawInset(canvas, 30, 44, canvas.width() - 60, 52, 14, Rgba{0, 0, 0, 0.55}, theme.trim.dark);
}

// Shared by the black and red buttons, which differ only in body colour and word. The text
// positions and sizes are fractions of the canvas: at a height of 100 the word is centred at 38
// and the payout at 68. The letter edge keeps 30 percent of the body colour.
void drawColourButton(Canvas& canvas, const ThemeLook& theme, Rgba body, std::string_view word) {
    drawPillButton(canvas, ButtonLook{body, theme.trim, Rgba{0, 0, 0, 0}});
    drawCaption(canvas, word, canvas.width() / 2.0, canvas.height() * 0.38, canvas.height() * 0.32,
                canvas.width() * 0.7, body.darker(0.7));
    drawCaption(canvas, "x2", canvas.width() / 2.0, canvas.height() * 0.68, canvas.height() * 0.22,
                canvas.width() * 0.5, body.darker(0.7));
}

void drawBlackButton(Canvas& canvas, const DrawRequest& request) {
    drawColourButton(canvas, themeLook(request.theme), Rgba::hex(0x2A2A34), "BLACK");
}

void drawRedButton(Canvas& canvas, const DrawRequest& request) {
    drawColourButton(canvas, themeLook(request.theme), Rgba::hex(0xC8142A), "RED");
}

// Builds a small card-like button: shadow, metal shape, paper on top, then the suit and its
// payout. As with drawFace, the template argument supplies the suit that a DrawFn has no parameter
// for.
template <int Face>
void drawFaceButton(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    cairo_t* cr = canvas.cr();
    const double m = 6;
    softShadow(
        canvas,
        [&](cairo_t* target) {
            roundedRect(target, m, m, canvas.width() - 2 * m, canvas.height() - 2 * m - 3, 18);
            cairo_fill(target);
        },
        5.0, 3.0, 0.5);
    {
        SavedState saved(cr);
        roundedRect(cr, m, m, canvas.width() - 2 * m, canvas.height() - 2 * m - 3, 18);
        Pattern rim = metalPattern(0, 0, canvas.width(), canvas.height(), theme.trim);
        cairo_set_source(cr, rim.get());
        cairo_fill(cr);
        // Starts 5 pixels further in and is 10 narrower and 10 lower in height than the metal
        // shape, so an even rim of 5 pixels shows all round.
        roundedRect(cr, m + 5, m + 5, canvas.width() - 2 * m - 10, canvas.height() - 2 * m - 13,
                    14);
        Pattern paper =
            verticalPattern(0, canvas.height(), Rgba::hex(0xFFFFFF), Rgba::hex(0xDCD6CA));
        cairo_set_source(cr, paper.get());
        cairo_fill(cr);
    }
    drawSuit(canvas, Face, canvas.width() / 2.0, canvas.height() * 0.4, canvas.height() * 0.46);
    TextStyle factor;
    factor.size = canvas.height() * 0.2;
    factor.top = theme.trim.dark;
    factor.bottom = theme.trim.dark.darker(0.3);
    drawText(canvas, "x4", canvas.width() / 2.0, canvas.height() * 0.76, factor);
}

void drawCollect(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    // Unlike the colour buttons, this one passes a visible glow and so gets a halo.
    drawPillButton(canvas, ButtonLook{theme.action, theme.trim, theme.glow.withAlpha(0.4)});
    drawCaption(canvas, "COLLECT", canvas.width() / 2.0, canvas.height() * 0.46,
                canvas.height() * 0.38, canvas.width() * 0.72, theme.action.darker(0.7));
}

void drawResult(Canvas& canvas, const DrawRequest& request) {
    drawDialog(canvas, "DOUBLE UP", themeLook(request.theme).light, true);
}

}  // namespace

// The digit at the end of a card or face button name must equal the template argument beside it,
// since that argument alone picks the suit and its colour.
DrawingList doubleUpDrawings() {
    return {
        {"table", drawTable},
        {"card_back", drawBack},
        {"card_0", drawFace<0>},
        {"card_1", drawFace<1>},
        {"card_2", drawFace<2>},
        {"card_3", drawFace<3>},
        {"stake_plate", drawStakePlate},
        {"button_black", drawBlackButton},
        {"button_red", drawRedButton},
        {"button_face_0", drawFaceButton<0>},
        {"button_face_1", drawFaceButton<1>},
        {"button_face_2", drawFaceButton<2>},
        {"button_face_3", drawFaceButton<3>},
        {"button_collect", drawCollect},
        {"result", drawResult},
    };
}

}  // namespace baker
