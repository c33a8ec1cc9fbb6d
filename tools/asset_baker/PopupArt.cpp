// The machine's popups: the award and win headlines (complete pictures, nothing is written
// over them) and the dialogue panels whose middle the game fills with its message.

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <tuple>

#include "Banner.h"
#include "Drawings.h"
#include "Glow.h"
#include "Shapes.h"
#include "Text.h"
#include "game/state/CONSTANT.h"

namespace baker {
namespace {

// Popups come in two kinds: headline pictures, described by a Headline and painted by
// drawHeadlinePopup, and panels left to drawDialog. A headline is built from back to front: halo
// and rays, coins, ribbon and heading, emoji or stars, tagline plate, twinkles. Each small draw
// function only supplies the words, colours and counts for one popup, and popupDrawings ties it to
// its output name.
constexpr double TAU = 2.0 * std::numbers::pi;

// The popups fill this by position, so a field added or moved here must be matched in each of
// them. The text fields are views that own nothing, so their text must outlive the drawing. The
// star count is read only when emoji is empty.
struct Headline {
    std::string_view heading;
    std::string_view tagline;  // small plate under the ribbon; empty for none
    std::string_view emoji;    // above the ribbon; empty for a row of stars instead
    Rgba colour;               // ribbon and rays
    Rgba rays;
    int stars;     // stars over the ribbon: more for grander wins
    int coins;     // coins flying round the ribbon
    bool doubled;  // a second, counter-turned ray wheel for the grandest win
};

// tilt narrows the coin across its width so that it seems to turn: 1.0 is a full circle, 0.45 a
// slim oval. It must not be 0, as cairo rejects a scale that cannot be inverted. The shadow is
// drawn before the canvas itself is moved, and sets up the same transform on its own target.
void drawCoinAt(Canvas& canvas, double cx, double cy, double radius, double tilt) {
    cairo_t* cr = canvas.cr();
    softShadow(
        canvas,
        [&](cairo_t* target) {
            cairo_save(target);
            cairo_translate(target, cx, cy);
            cairo_scale(target, tilt, 1.0);
            cairo_arc(target, 0, 0, radius, 0, TAU);
            // The arc's points were already transformed when it was added, so restoring here does
            // not alter the shape about to be filled.
            cairo_restore(target);
            cairo_fill(target);
        },
        3.0, 2.0, 0.5);
    SavedState saved(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, tilt, 1.0);
    cairo_arc(cr, 0, 0, radius, 0, TAU);
    // Coordinates are now relative to the coin's centre, so the rim, the face highlight and the
    // star need only the radius, wherever the coin lies.
    Pattern rim = metalPattern(-radius, -radius, radius * 0.4, radius, GOLD);
    cairo_set_source(cr, rim.get());
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, radius * 0.74, 0, TAU);
    Pattern face = radialPattern(-radius * 0.3, -radius * 0.3, 1, 0, 0, radius);
    addStop(face.get(), 0.0, Rgba::hex(0xFFF6C0));
    addStop(face.get(), 1.0, Rgba::hex(0xC89018));
    cairo_set_source(cr, face.get());
    cairo_fill(cr);
    starPath(cr, 0, 0, 5, radius * 0.45, radius * 0.2);
    setSource(cr, Rgba::hex(0xE0A020));
    cairo_fill(cr);
}

// Offsets are counted from the middle of the row, so odd and even counts both centre on cx: 4
// stars sit at -1.5, -0.5, 0.5 and 1.5. Outer stars hang lower and are smaller, which makes an
// arch; in a row of 5 the radius falls from 0.62 of size in the middle to 0.5 at the ends. A count
// of 0 draws nothing.
void drawStarRow(Canvas& canvas, double cx, double cy, int count, double size) {
    cairo_t* cr = canvas.cr();
    for (int i = 0; i < count; ++i) {
        const double offset = i - (count - 1) / 2.0;
        const double x = cx + offset * size * 1.25;
        const double y = cy + std::abs(offset) * size * 0.22;
        const double r = size * (0.62 - std::abs(offset) * 0.06);
        glow(
            canvas,
            [&](cairo_t* target) {
                starPath(target, x, y, 5, r, r * 0.45);
                cairo_fill(target);
            },
            Rgba::hex(0xFFD84A).withAlpha(0.8), 6.0, 1.2);
        SavedState saved(cr);
        starPath(cr, x, y, 5, r, r * 0.45);
        Pattern metal = metalPattern(x - r, y - r, x + r * 0.4, y + r, GOLD);
        cairo_set_source(cr, metal.get());
        // Keeps the star's path so the brown outline can follow the same edge.
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.4, 0.2, 0, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

void drawHeadlinePopup(Canvas& canvas, const Headline& look) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    const double cx = width / 2;
    const double cy = height / 2 + 6;
    {
        // The light is squeezed into an ellipse that fades out inside the canvas, so the
        // popup has no visible edge whatever is behind it.
        SavedState saved(cr);
        cairo_translate(cr, cx, cy);
        // Turns a circle of radius width / 2 into an ellipse (height - 12) / 2 high from its
        // centre. On a 600 by 400 canvas the scale is 388 / 600, the half height 194 and cy 206,
        // so the light runs from 12 to exactly 400. The translations on either side keep the
        // centre in place.
        cairo_scale(cr, 1.0, (height - 12) / width);
        cairo_translate(cr, -cx, -cy);
        Pattern halo = radialPattern(cx, cy, 10, cx, cy, width * 0.5);
        addStop(halo.get(), 0.0, look.rays.withAlpha(0.7));
        addStop(halo.get(), 0.6, look.rays.withAlpha(0.18));
        addStop(halo.get(), 1.0, look.rays.withAlpha(0.0));
        cairo_set_source(cr, halo.get());
        cairo_paint(cr);
        drawRays(canvas, cx, cy, width * 0.5, 16, look.rays.lighter(0.4).withAlpha(0.55), 0.0);
        // Sixteen rays are TAU / 16 apart, so a turn of pi / 16 is half a step and sets the second
        // wheel's rays between those of the first.
        if (look.doubled) {
            drawRays(canvas, cx, cy, width * 0.42, 16, Rgba{1, 1, 1, 0.35}, std::numbers::pi / 16);
        }
    }
    // The seed comes from the heading's length and the coin count, not from the clock, so baking
    // again does not reshuffle the coins. "MEGA WIN" gives 8 * 97 + 14 = 790. Headings of equal
    // length with equal coin counts share a scatter, as the free spins and bonus popups do with
    // 1073.
    Dice dice(static_cast<std::uint32_t>(look.heading.size() * 97 + look.coins));
    for (int i = 0; i < look.coins; ++i) {
        // Coins are spread evenly and then nudged. Even with 14 coins the step is about 0.45
        // radians, more than the 0.4 by which two neighbours can close in, so they keep their
        // order round the ribbon.
        const double angle = TAU * i / look.coins + dice.between(-0.2, 0.2);
        const double distance = dice.between(0.78, 0.98);
        // At most 0.42 * 0.98, or about 0.41 of the width, lies between a coin's centre and the
        // middle, so centres stay on the canvas. The height works alike with 0.44.
        const double x = cx + std::cos(angle) * width * 0.42 * distance;
        const double y = cy + std::sin(angle) * height * 0.44 * distance;
        drawCoinAt(canvas, x, y, dice.between(13, 20), dice.between(0.45, 1.0));
    }
    const double ribbonWidth = width * 0.74;
    // With a tagline the ribbon sits 14 higher, making room for the plate beneath. The emoji,
    // stars and plate are all placed from ribbonY and move with it.
    const double ribbonY = look.tagline.empty() ? cy + 10 : cy - 4;
    drawRibbon(canvas, cx, ribbonY, ribbonWidth, 104, look.colour, "");
    drawHeadline(canvas, look.heading, cx, ribbonY, 68, ribbonWidth * 0.9,
                 look.colour.lighter(0.5).withAlpha(0.8));
    if (!look.emoji.empty()) {
        drawEmoji(canvas, look.emoji, cx, ribbonY - 100, 74, 0.5);
    } else {
        // Fuller rows also get bigger stars: 2 stars have size 36, 5 have size 45.
        drawStarRow(canvas, cx, ribbonY - 90, look.stars, 30 + 3 * look.stars);
    }
    if (!look.tagline.empty()) {
        const double plateWidth = 250;
        const double plateY = ribbonY + 78;
        PanelStyle plate;
        plate.top = look.colour.darker(0.35);
        plate.bottom = look.colour.darker(0.75);
        plate.rimWidth = 3.5;
        plate.radius = 20;
        plate.shadowOpacity = 0.5;
        drawPanel(canvas, cx - plateWidth / 2, plateY - 22, plateWidth, 44, plate);
        TextStyle style;
        style.size = 24;
        // Leaves 15 free at each end of the plate for a centred tagline.
        style.maxWidth = plateWidth - 30;
        style.letterSpacing = 1.0;
        style.bottom = Rgba::hex(0xFFE9A0);
        style.outline = Rgba{0, 0, 0, 0.8};
        style.outlineWidth = 2.0;
        drawText(canvas, look.tagline, cx, plateY, style);
    }
    // Positions are fractions of the canvas, while sizes are in canvas units and do not grow with
    // it.
    for (const auto& [fx, fy, size] : {std::tuple{0.16, 0.22, 13.0}, std::tuple{0.86, 0.2, 10.0},
                                       std::tuple{0.9, 0.74, 12.0}, std::tuple{0.1, 0.78, 9.0}}) {
        drawTwinkle(canvas, width * fx, height * fy, size, Rgba::hex(0xFFF3C0));
    }
}

// Headline keeps only a view of its tagline, so the joined text needs an owner that lasts. The
// static string is built on the first call and lives until the program ends. A total of 10 would
// read "+10 SPINS".
const std::string& freeSpinTagline() {
    static const std::string text =
        "+" + std::to_string(game::CONSTANT::TOTAL_FREE_SPIN) + " SPINS";
    return text;
}

void drawFreeSpins(Canvas& canvas, const DrawRequest&) {
    drawHeadlinePopup(canvas, {"FREE SPINS!", freeSpinTagline(), "🌟", Rgba::hex(0x0FA8A0),
                               Rgba::hex(0x30F0E0), 0, 6, false});
}

void drawBonus(Canvas& canvas, const DrawRequest&) {
    drawHeadlinePopup(canvas, {"BONUS GAME!", "GET READY!", "🎁", Rgba::hex(0xC0187A),
                               Rgba::hex(0xFF60C0), 0, 6, false});
}

// The empty emoji selects the star row. The win popups step down together, from 5 stars and 14
// coins here through 4 and 10, then 3 and 7, to 2 and 4, so a new grade should fit that order.
void drawMegaWin(Canvas& canvas, const DrawRequest&) {
    drawHeadlinePopup(canvas,
                      {"MEGA WIN", "", "", Rgba::hex(0x6A1AC8), Rgba::hex(0xD070FF), 5, 14, true});
}

void drawSuperWin(Canvas& canvas, const DrawRequest&) {
    drawHeadlinePopup(
        canvas, {"SUPER WIN", "", "", Rgba::hex(0xD0301A), Rgba::hex(0xFF8040), 4, 10, false});
}

void drawBigWin(Canvas& canvas, const DrawRequest&) {
    drawHeadlinePopup(canvas,
                      {"BIG WIN", "", "", Rgba::hex(0x1A58C8), Rgba::hex(0x50B0FF), 3, 7, false});
}

void drawNiceWin(Canvas& canvas, const DrawRequest&) {
    drawHeadlinePopup(canvas,
                      {"NICE WIN", "", "", Rgba::hex(0x1A9A3A), Rgba::hex(0x60F080), 2, 4, false});
}

// The last argument asks for the button row, which the level-up panel goes without.
void drawFreeSpinResult(Canvas& canvas, const DrawRequest&) {
    drawDialog(canvas, "FREE SPINS WIN", Rgba::hex(0x0FA8A0), true);
}

void drawBonusWin(Canvas& canvas, const DrawRequest&) {
    drawDialog(canvas, "BONUS WIN", Rgba::hex(0xC0187A), true);
}

void drawLevelUp(Canvas& canvas, const DrawRequest&) {
    // Dismissed by a touch anywhere, so it has no button row and more room for its text.
    drawDialog(canvas, "LEVEL UP!", Rgba::hex(0xE07A00), false);
}

void drawMessage(Canvas& canvas, const DrawRequest&) {
    drawDialog(canvas, "MESSAGE", Rgba::hex(0x1E62C8), true);
}

}  // namespace

// The draw functions have internal linkage, so this list is how the rest of the baker reaches
// them; a new popup needs an entry here to be drawn.
DrawingList popupDrawings() {
    return {
        {"Common/Popups/free_spins", drawFreeSpins},
        {"Common/Popups/bonus", drawBonus},
        {"Common/Popups/win_mega", drawMegaWin},
        {"Common/Popups/win_super", drawSuperWin},
        {"Common/Popups/win_big", drawBigWin},
        {"Common/Popups/win_nice", drawNiceWin},
        {"Common/Popups/free_spin_result", drawFreeSpinResult},
        {"Common/Popups/bonus_win", drawBonusWin},
        {"Common/Popups/level_up", drawLevelUp},
        {"Common/Popups/message", drawMessage},
    };
}

}  // namespace baker
