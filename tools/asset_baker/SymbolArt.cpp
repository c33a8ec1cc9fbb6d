/*
 * Paints one reel symbol as a framed tile, layer by layer. drawSymbol looks up the theme's colours
 * and motif, moves and scales the context so that the helpers can work in design units, and passes
 * them a shared TileContext. The background goes down first, then the motif chosen by the symbol's
 * look, and last a sheen over both. The special kinds differ in two ways: the kind number decides
 * their gold rim and glow, while the motif decides whether rays and a caption are drawn.
 */
#include "SymbolArt.h"

#include <cmath>
#include <numbers>

#include "Glow.h"
#include "Shapes.h"
#include "Text.h"
#include "Theme.h"
#include "game/state/CONSTANT.h"

namespace baker {
namespace {

// Symbols are designed on a 130-unit square; everything below is in those units.
constexpr double DESIGN = 130.0;
constexpr double MARGIN = 5.0;
constexpr double TILE = DESIGN - 2 * MARGIN;
constexpr double RADIUS = 22.0;

// Holds references only, so it must not outlive the drawSymbol call that builds it. Path
// coordinates and text sizes are scaled by the cairo matrix, but blur radii are not, so the
// helpers multiply those by scale themselves.
struct TileContext {
    Canvas& canvas;
    const ThemeLook& theme;
    const SymbolLook& look;
    int kind;
    double scale;  // device pixels per design unit, for blur radii
};

// Relies on the special kinds being numbered from WILD upwards. An ordinary kind numbered above
// WILD would get the gold rim and the glow too.
bool isSpecial(int kind) {
    return kind >= game::CONSTANT::WILD;
}

// Higher paying symbols get a heavier rim, so the value reads at a glance.
double rimWidth(int kind) {
    if (isSpecial(kind)) {
        return 6.0;
    }
    return kind >= game::CONSTANT::OBJECT8 ? 5.5 : (kind >= game::CONSTANT::OBJECT5 ? 4.5 : 3.5);
}

// An inset shrinks the square on all four sides and rounds the corners a little less. Inset 6
// gives a square from 11 to 119, 108 wide, with radius 22 - 3.6 = 18.4.
void tilePath(cairo_t* cr, double inset) {
    roundedRect(cr, MARGIN + inset, MARGIN + inset, TILE - 2 * inset, TILE - 2 * inset,
                RADIUS - inset * 0.6);
}

void drawTile(const TileContext& tile) {
    cairo_t* cr = tile.canvas.cr();
    const double s = tile.scale;
    if (isSpecial(tile.kind)) {
        glow(
            tile.canvas,
            [](cairo_t* target) {
                tilePath(target, 0.0);
                cairo_fill(target);
            },
            tile.look.ink.withAlpha(0.9), 5.0 * s, 1.6);
    } else {
        softShadow(
            tile.canvas,
            [](cairo_t* target) {
                tilePath(target, 1.0);
                cairo_fill(target);
            },
            4.0 * s, 2.5 * s, 0.55);
    }
    SavedState saved(cr);
    tilePath(cr, 0.0);
    Metal rim = isSpecial(tile.kind) ? GOLD : tile.theme.trim;
    Pattern rimFill = metalPattern(MARGIN, MARGIN, MARGIN + TILE * 0.3, MARGIN + TILE, rim);
    cairo_set_source(cr, rimFill.get());
    cairo_fill(cr);

    const double rimSize = rimWidth(tile.kind);
    tilePath(cr, rimSize);
    // The outer circle is centred on the tile with radius 0.72 * 120 = 86.4, just past the
    // square's corners at 84.9, so the last stop falls at the corners. The inner circle sits
    // higher, which moves the light upwards.
    Pattern body = radialPattern(DESIGN / 2, MARGIN + TILE * 0.32, 4.0, DESIGN / 2,
                                 MARGIN + TILE * 0.5, TILE * 0.72);
    addStop(body.get(), 0.0, tile.look.tileTop.lighter(0.28));
    addStop(body.get(), 0.55, tile.look.tileTop);
    addStop(body.get(), 1.0, tile.look.tileBottom);
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // A faint diagonal pattern keeps large plain tiles from looking flat.
    tilePath(cr, rimSize + 1.0);
    cairo_clip(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
    cairo_set_line_width(cr, 5.0);
    // The lines lean at 45 degrees, so starting at -DESIGN is needed to reach the lower left
    // corner. A step of 14 along x is about 9.9 across the stripes, which leaves gaps nearly as
    // wide as the 5-unit lines.
    for (double d = -DESIGN; d < DESIGN * 2; d += 14.0) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + DESIGN, DESIGN);
    }
    cairo_stroke(cr);
}

void drawGloss(const TileContext& tile) {
    cairo_t* cr = tile.canvas.cr();
    SavedState saved(cr);
    // Starts 2 units inside the rim, so the sheen covers the body and the motif but not the metal.
    // It follows rimWidth, and a change there moves it along.
    const double inset = rimWidth(tile.kind) + 2.0;
    roundedRect(cr, MARGIN + inset, MARGIN + inset, TILE - 2 * inset, TILE * 0.42,
                RADIUS - inset * 0.6);
    Pattern gloss = verticalPattern(MARGIN + inset, MARGIN + inset + TILE * 0.42,
                                    Rgba{1, 1, 1, 0.24}, Rgba{1, 1, 1, 0.0});
    cairo_set_source(cr, gloss.get());
    cairo_fill(cr);
}

void drawSeven(const TileContext& tile) {
    TextStyle style;
    style.family = SANS;
    style.size = 104.0;
    style.slant = 0.18;
    style.top = tile.look.ink.lighter(0.45);
    style.bottom = tile.look.ink.darker(0.35);
    style.outline = GOLD.mid;
    style.outlineWidth = 4.5;
    style.shadow = Rgba{0, 0, 0, 0.7};
    style.shadowBlur = 4.0 * tile.scale;
    style.shadowDy = 4.0 * tile.scale;
    style.glow = tile.look.ink.withAlpha(0.55);
    style.glowRadius = 9.0 * tile.scale;
    drawText(tile.canvas, "7", DESIGN / 2, DESIGN / 2 + 1, style);
    // A second, thin light outline gives the seven its embossed edge.
    TextStyle edge = style;
    edge.outline = GOLD.light.withAlpha(0.9);
    edge.outlineWidth = 1.2;
    // drawText skips a shadow or glow whose alpha is 0, so the second pass repaints only outline
    // and fill and does not darken the first pass's shadow.
    edge.shadow.a = 0;
    edge.glow.a = 0;
    drawText(tile.canvas, "7", DESIGN / 2, DESIGN / 2 + 1, edge);
}

void drawBar(const TileContext& tile) {
    cairo_t* cr = tile.canvas.cr();
    const double s = tile.scale;
    // Three stacked plates, the classic triple bar.
    const double plates[3] = {30.0, 56.0, 82.0};
    for (int i = 0; i < 3; ++i) {
        // The plate values are centre lines, used again for the caption. Plates 22 high at a
        // distance of 26 leave gaps of 4: they cover 19 to 41, 45 to 67 and 71 to 93.
        const double y = plates[i] - 11.0;
        const double width = i == 1 ? 100.0 : 86.0;
        const double x = (DESIGN - width) / 2;
        softShadow(
            tile.canvas,
            [&](cairo_t* target) {
                roundedRect(target, x, y, width, 22.0, 6.0);
                cairo_fill(target);
            },
            3.0 * s, 2.0 * s, 0.7);
        SavedState saved(cr);
        roundedRect(cr, x, y, width, 22.0, 6.0);
        Pattern rim = metalPattern(x, y, x, y + 22.0, GOLD);
        cairo_set_source(cr, rim.get());
        cairo_fill(cr);
        roundedRect(cr, x + 2.5, y + 2.5, width - 5.0, 17.0, 4.5);
        Pattern body = verticalPattern(y, y + 22.0, Rgba::hex(0x2A2A30), Rgba::hex(0x050507));
        cairo_set_source(cr, body.get());
        cairo_fill(cr);
        TextStyle style;
        style.size = 16.0;
        style.letterSpacing = 2.0;
        style.top = tile.look.ink.lighter(0.6);
        style.bottom = tile.look.ink.darker(0.2);
        drawText(tile.canvas, "BAR", DESIGN / 2, plates[i], style);
    }
}

void drawNeon(const TileContext& tile) {
    TextStyle style;
    style.family = SANS;
    style.size = 84.0;
    style.top = tile.look.ink.lighter(0.85);
    style.bottom = tile.look.ink.lighter(0.55);
    style.outline = tile.look.ink;
    style.outlineWidth = 3.5;
    style.glow = tile.look.ink.withAlpha(0.95);
    style.glowRadius = 12.0 * tile.scale;
    drawText(tile.canvas, tile.look.glyph, DESIGN / 2, DESIGN / 2 + 2, style);
}

void drawSpecial(const TileContext& tile) {
    cairo_t* cr = tile.canvas.cr();
    {
        SavedState saved(cr);
        tilePath(cr, rimWidth(tile.kind));
        cairo_clip(cr);
        drawRays(tile.canvas, DESIGN / 2, 50.0, 95.0, 14, tile.look.ink.withAlpha(0.32), 0.1);
        // The ring of light round the motif.
        Pattern halo = radialPattern(DESIGN / 2, 48.0, 0.0, DESIGN / 2, 48.0, 44.0);
        addStop(halo.get(), 0.0, Rgba{1, 1, 1, 0.45});
        addStop(halo.get(), 1.0, Rgba{1, 1, 1, 0.0});
        cairo_set_source(cr, halo.get());
        // cairo_paint fills the whole clip, so the clip to the tile's inside is what keeps the
        // halo off the rim. The block ends it before the motif and the word, whose shadows may
        // reach further.
        cairo_paint(cr);
    }
    drawEmoji(tile.canvas, tile.look.glyph, DESIGN / 2, 47.0, 54.0, 0.5);

    const char* word = specialWord(tile.kind);
    TextStyle style;
    style.size = tile.kind == game::CONSTANT::WILD ? 38.0 : 30.0;
    style.maxWidth = TILE - 16.0;
    style.top = Rgba::hex(0xFFFBE0);
    style.bottom = Rgba::hex(0xFFB000);
    style.outline = Rgba::hex(0x3A1000);
    style.outlineWidth = 3.5;
    style.shadow = Rgba{0, 0, 0, 0.8};
    style.shadowBlur = 3.0 * tile.scale;
    style.shadowDy = 2.5 * tile.scale;
    style.glow = tile.look.ink.withAlpha(0.7);
    style.glowRadius = 6.0 * tile.scale;
    drawText(tile.canvas, word, DESIGN / 2, 98.0, style);
}

}  // namespace

// Unknown kinds yield an empty string rather than null, so the result can go straight into
// drawText.
const char* specialWord(int kind) {
    switch (kind) {
        case game::CONSTANT::WILD:
            return "WILD";
        case game::CONSTANT::SCATTER:
            return "SCATTER";
        case game::CONSTANT::BONUS:
            return "BONUS";
        default:
            return "";
    }
}

void drawSymbol(Canvas& canvas, int theme, int kind, double x, double y, double size) {
    const ThemeLook& look = themeLook(theme);
    // The lookup comes before any drawing. A negative kind becomes a huge index through the cast,
    // so at() rejects it just like one past the end.
    const SymbolLook& symbol = look.symbols.at(static_cast<std::size_t>(kind));
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    // Move before scaling: x and y are in the caller's units. With size 65 the factor is 0.5, and
    // in the reverse order an x of 100 would land at 50.
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / DESIGN, size / DESIGN);
    const TileContext tile{canvas, look, symbol, kind, size / DESIGN};
    drawTile(tile);
    switch (symbol.motif) {
        case Motif::Emoji:
            drawEmoji(canvas, symbol.glyph, DESIGN / 2, DESIGN / 2 + 2, 80.0, 0.55);
            break;
        case Motif::Seven:
            drawSeven(tile);
            break;
        case Motif::Bar:
            drawBar(tile);
            break;
        case Motif::Neon:
            drawNeon(tile);
            break;
        case Motif::Special:
            drawSpecial(tile);
            break;
    }
    drawGloss(tile);
}

}  // namespace baker
