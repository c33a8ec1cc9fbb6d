// The pictures of the web page around the game: the home-screen icons its manifest names and
// the "turn your phone" picture shown over the paused game while a phone is held upright. Not
// game resources: make web serves them beside the page.

#include <cmath>
#include <numbers>

#include "Drawings.h"
#include "Glow.h"
#include "Shapes.h"
#include "SymbolArt.h"
#include "Text.h"

namespace baker {
namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
constexpr Rgba ICON_TOP = Rgba::hex(0x7A1030);
constexpr Rgba ICON_BOTTOM = Rgba::hex(0x1A0410);
// The symbol the icon shows: theme 1's highest-paying ordinary symbol.
constexpr int ICON_THEME = 1;
constexpr int ICON_SYMBOL = 8;

// The game's symbol tile on a deep red field with a gold rim. `inset` is the share of the
// picture left around the art: a maskable icon keeps its art inside the middle 80 %, since a
// launcher may cut it to any shape.
void drawIcon(Canvas& canvas, double inset, bool fullBleed) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    const double margin = size * inset;
    if (fullBleed) {
        Pattern body = verticalPattern(0, size, ICON_TOP, ICON_BOTTOM);
        cairo_set_source(cr, body.get());
        cairo_paint(cr);
    } else {
        PanelStyle style;
        style.top = ICON_TOP;
        style.bottom = ICON_BOTTOM;
        style.rimWidth = size * 0.035;
        style.radius = size * 0.2;
        style.shadowOpacity = 0.0;
        drawPanel(canvas, margin * 0.5, margin * 0.5, size - margin, size - margin, style);
    }
    drawRays(canvas, size / 2, size / 2, size * 0.48, 16, Rgba{1, 0.85, 0.5, 0.16});
    const double tile = size - 2.0 * margin - size * 0.1;
    drawSymbol(canvas, ICON_THEME, ICON_SYMBOL, (size - tile) / 2, (size - tile) / 2, tile);
}

void drawIcon192(Canvas& canvas, const DrawRequest&) {
    drawIcon(canvas, 0.06, false);
}

void drawIcon512(Canvas& canvas, const DrawRequest&) {
    drawIcon(canvas, 0.06, false);
}

void drawMaskableIcon(Canvas& canvas, const DrawRequest&) {
    drawIcon(canvas, 0.14, true);
}

// A phone seen from the front, `width` x `height`, centred on (cx, cy) and turned by `angle`.
void phone(cairo_t* cr, double cx, double cy, double width, double height, double angle, Rgba body,
           Rgba screen) {
    SavedState saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    roundedRect(cr, -width / 2, -height / 2, width, height, width * 0.16);
    cairo_set_source_rgba(cr, body.r, body.g, body.b, body.a);
    cairo_fill(cr);
    const double border = width * 0.07;
    roundedRect(cr, -width / 2 + border, -height / 2 + border * 1.8, width - 2 * border,
                height - border * 3.6, width * 0.06);
    cairo_set_source_rgba(cr, screen.r, screen.g, screen.b, screen.a);
    cairo_fill(cr);
    cairo_arc(cr, 0, height / 2 - border * 0.95, border * 0.45, 0, TAU);
    cairo_set_source_rgba(cr, screen.r, screen.g, screen.b, screen.a);
    cairo_fill(cr);
}

// The upright phone, faint, and the same phone turned a quarter to lie on its side, bright,
// with a gold arrow sweeping from one to the other.
void drawTurnPhone(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    const double size = canvas.width();
    const double c = size / 2;
    const double w = size * 0.26;
    const double h = size * 0.5;
    phone(cr, c, c, w, h, 0.0, Rgba{1, 1, 1, 0.22}, Rgba{0, 0, 0, 0.0});
    glow(
        canvas, [&](cairo_t* g) { roundedRect(g, c - h / 2, c - w / 2, h, w, w * 0.16); },
        Rgba::hex(0xFFD36A, 0.55), size * 0.03);
    phone(cr, c, c, w, h, TAU / 4, Rgba::hex(0xF4F0E8), Rgba::hex(0x2A0A18));
    // The turned phone's screen shows a reel row, as the game will.
    const double tile = w * 0.5;
    for (int i = -1; i <= 1; ++i) {
        drawSymbol(canvas, ICON_THEME, 4 + i * 2, c + i * tile * 1.05 - tile / 2, c - tile / 2,
                   tile);
    }
    // The arrow: an arc over the top right, ending in a head pointing down the turn.
    const double r = size * 0.4;
    const double from = -TAU * 0.36;
    const double to = -TAU * 0.06;
    const Pattern gold = metalPattern(c, c - r, c + r, c, GOLD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, size * 0.035);
    cairo_arc(cr, c, c, r, from, to);
    cairo_set_source(cr, gold.get());
    cairo_stroke(cr);
    const double hx = c + r * std::cos(to);
    const double hy = c + r * std::sin(to);
    const double head = size * 0.07;
    const double along = to + TAU / 4;  // the arc's direction at its end
    cairo_move_to(cr, hx + head * std::cos(along), hy + head * std::sin(along));
    cairo_line_to(cr, hx + head * 0.8 * std::cos(to), hy + head * 0.8 * std::sin(to));
    cairo_line_to(cr, hx - head * 0.8 * std::cos(to), hy - head * 0.8 * std::sin(to));
    cairo_close_path(cr);
    cairo_set_source(cr, gold.get());
    cairo_fill(cr);
}

}  // namespace

std::vector<WebPagePicture> webPagePictures() {
    return {
        {{"WebPage/icon-192", drawIcon192}, 192, 192},
        {{"WebPage/icon-512", drawIcon512}, 512, 512},
        {{"WebPage/icon-maskable-512", drawMaskableIcon}, 512, 512},
        {{"WebPage/turn-phone", drawTurnPhone}, 512, 512},
    };
}

}  // namespace baker
