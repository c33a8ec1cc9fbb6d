// The egg-pick, odd-or-even and number spin bonus games: their board, eggs, number display,
// tiles, prize ladder and buttons, one look per theme. Numbers are written over these pictures
// by the game; only the button captions are drawn here.

#include <cmath>
#include <numbers>
#include <string_view>

#include "ButtonKit.h"
#include "Drawings.h"
#include "Glow.h"
#include "Shapes.h"
#include "Text.h"
#include "Theme.h"

namespace baker {
namespace {

constexpr double TAU = 2.0 * std::numbers::pi;

// What the eggs of each theme are made of: a golden egg with ruby spots for the fruit machine,
// a pearl for the ocean, a glass egg with neon bands for the night club.
struct EggLook {
    Rgba light;
    Rgba body;
    Rgba shade;
    Rgba mark;  // spots or bands
    // True paints two neon bands in the `mark` colour, false paints nine spots.
    bool bands;
};

// Theme 2 is the pearl and theme 3 the glass egg; any other number gets the golden one. The
// pearl's mark colour is translucent, so its spots let the shell show through.
EggLook eggLook(int theme) {
    switch (theme) {
        case 2:
            return {Rgba::hex(0xFFFFFF), Rgba::hex(0xD8EEF4), Rgba::hex(0x6E9AB0),
                    Rgba::hex(0x7FE6FF, 0.55), false};
        case 3:
            return {Rgba::hex(0xE8B8FF), Rgba::hex(0x7A2AD0), Rgba::hex(0x22063E),
                    Rgba::hex(0xFF5CF4), true};
        default:
            return {Rgba::hex(0xFFF6C8), Rgba::hex(0xF0B838), Rgba::hex(0x8A5410),
                    Rgba::hex(0xC81E2A), false};
    }
}

// An egg standing in a canvas of w x h: wider below than above.
void eggPath(cairo_t* cr, double cx, double top, double width, double height) {
    const double half = width / 2.0;
    const double bottom = top + height;
    // The widest line, 62% of the way down. With top 10 and height 100 it lies at 72, leaving 62
    // above and 38 below, which puts the narrow end up.
    const double belly = top + height * 0.62;
    // Discards whatever path was being built. The closed outline stays current, ready for the
    // caller to fill, stroke or clip.
    cairo_new_path(cr);
    cairo_move_to(cr, cx, top);
    // Four curves run from the top round the right side and back up the left. The control points
    // next to the belly share its x and those next to the top and bottom share their y, so the
    // curves meet without a corner; moving one of them alone would put a kink in the outline.
    cairo_curve_to(cr, cx + half * 0.62, top, cx + half, belly - height * 0.28, cx + half, belly);
    cairo_curve_to(cr, cx + half, bottom - height * 0.06, cx + half * 0.5, bottom, cx, bottom);
    cairo_curve_to(cr, cx - half * 0.5, bottom, cx - half, bottom - height * 0.06, cx - half,
                   belly);
    cairo_curve_to(cr, cx - half, belly - height * 0.28, cx - half * 0.62, top, cx, top);
    cairo_close_path(cr);
}

// The box around an egg, placed by its middle `cx` rather than by its left edge.
struct EggFrame {
    double cx;
    double top;
    double width;
    double height;
};

// All egg pictures take their box from here, so on canvases of equal size the closed, cracking and
// open eggs stand in the same place. The egg ends at 92% of the canvas height, which leaves room
// for the shadow beneath.
EggFrame eggFrame(const Canvas& canvas) {
    return {canvas.width() / 2.0, canvas.height() * 0.06, canvas.width() * 0.8,
            canvas.height() * 0.86};
}

// Expects the egg's outline as the current path and uses it up: the fill keeps it for the stroke,
// and the stroke clears it. Callers run eggPath just before.
void paintShell(Canvas& canvas, const EggLook& look, const EggFrame& egg) {
    cairo_t* cr = canvas.cr();
    // The small inner circle sits up and left of the outer one, so the light falls from the upper
    // left, the side where paintGloss puts its highlight.
    Pattern body = radialPattern(egg.cx - egg.width * 0.18, egg.top + egg.height * 0.3, 2, egg.cx,
                                 egg.top + egg.height * 0.55, egg.height * 0.62);
    addStop(body.get(), 0.0, look.light);
    addStop(body.get(), 0.45, look.body);
    addStop(body.get(), 1.0, look.shade);
    cairo_set_source(cr, body.get());
    cairo_fill_preserve(cr);
    setSource(cr, look.shade.darker(0.4));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void paintMarks(Canvas& canvas, const EggLook& look, const EggFrame& egg, int theme) {
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    // paintShell has consumed the outline, so it is built again here, this time as a clip that
    // cuts marks off at the shell's edge.
    eggPath(cr, egg.cx, egg.top, egg.width, egg.height);
    cairo_clip(cr);
    if (look.bands) {
        for (double at : {0.42, 0.66}) {
            const double y = egg.top + egg.height * at;
            // Each band runs from one egg width left of the middle to one egg width right of it,
            // rising to the right. Both ends lie outside the shell and are clipped away.
            drawNeonLine(canvas, egg.cx - egg.width, y + egg.height * 0.06, egg.cx + egg.width,
                         y - egg.height * 0.06, look.mark);
        }
        return;
    }
    // Seeded by the theme alone, 38 for theme 1 and 69 for theme 2, so spots do not depend on
    // which state of the egg is drawn. The order of the three draws per spot is part of the look:
    // swapping them would move every spot.
    Dice dice(static_cast<std::uint32_t>(theme * 31 + 7));
    for (int k = 0; k < 9; ++k) {
        const double x = egg.cx + dice.between(-0.36, 0.36) * egg.width;
        const double y = egg.top + dice.between(0.22, 0.9) * egg.height;
        const double r = dice.between(0.035, 0.07) * egg.width;
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r, 0, TAU);
        setSource(cr, look.mark);
        cairo_fill(cr);
    }
}

void paintGloss(Canvas& canvas, const EggFrame& egg) {
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // The circle of radius 1 becomes a tilted ellipse through the scale and rotation. A path is
    // not part of the state that cairo_restore brings back, so the ellipse survives and is filled
    // in normal coordinates.
    cairo_save(cr);
    cairo_translate(cr, egg.cx - egg.width * 0.17, egg.top + egg.height * 0.27);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, egg.width * 0.11, egg.height * 0.17);
    cairo_arc(cr, 0, 0, 1, 0, TAU);
    cairo_restore(cr);
    setSource(cr, Rgba{1, 1, 1, 0.55});
    cairo_fill(cr);
}

// Paints from back to front: shadow, shell, marks, gloss. Painting the marks after the gloss would
// put spots over the highlight.
void drawWholeEgg(Canvas& canvas, int theme) {
    const EggLook look = eggLook(theme);
    const EggFrame egg = eggFrame(canvas);
    softShadow(
        canvas,
        [&](cairo_t* target) {
            eggPath(target, egg.cx, egg.top, egg.width, egg.height);
            cairo_fill(target);
        },
        6.0, 4.0, 0.5);
    // The shadow's callback built its outline on `target`, so paintShell needs one on the canvas
    // itself.
    eggPath(canvas.cr(), egg.cx, egg.top, egg.width, egg.height);
    paintShell(canvas, look, egg);
    paintMarks(canvas, look, egg, theme);
    paintGloss(canvas, egg);
}

void drawEggClosed(Canvas& canvas, const DrawRequest& request) {
    drawWholeEgg(canvas, request.theme);
}

// The zig-zag the shell splits along, at `y`, from edge to edge of the egg.
void crackPath(cairo_t* cr, const EggFrame& egg, double y, bool continuing = false) {
    const int teeth = 7;
    const double left = egg.cx - egg.width / 2.0;
    // Continuing draws a line from the current point to the start of the zig-zag, so it can be one
    // side of a larger shape. Otherwise a separate sub-path begins.
    if (continuing) {
        cairo_line_to(cr, left, y);
    } else {
        cairo_move_to(cr, left, y);
    }
    for (int k = 1; k <= teeth; ++k) {
        const double x = left + egg.width * k / teeth;
        // Odd points go up and even ones down by 6% of the egg's height. The seventh and last
        // point is odd, so the line ends at the right edge slightly above `y`, although it started
        // exactly on it.
        const double dy = (k % 2 == 1 ? -1.0 : 1.0) * egg.height * 0.06;
        cairo_line_to(cr, x, y + dy);
    }
}

void drawEggCracking(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const EggFrame egg = eggFrame(canvas);
    const double crackY = egg.top + egg.height * 0.48;
    // The halo comes before the egg, which then covers all but the part spilling past the outline.
    glow(
        canvas,
        [&](cairo_t* target) {
            eggPath(target, egg.cx, egg.top, egg.width, egg.height);
            cairo_fill(target);
        },
        theme.glow.withAlpha(0.9), 9.0, 1.8);
    drawWholeEgg(canvas, request.theme);
    cairo_t* cr = canvas.cr();
    SavedState saved(cr);
    // Clips to the shell so that neither the light nor the crack runs out over the background.
    eggPath(cr, egg.cx, egg.top, egg.width, egg.height);
    cairo_clip(cr);
    // Light through the opening crack.
    glow(
        canvas,
        [&](cairo_t* target) {
            // The light is 7 pixels wide and the dark crack drawn over it only 2.5, so brightness
            // shows on both sides.
            cairo_set_line_width(target, 7.0);
            crackPath(target, egg, crackY);
            cairo_stroke(target);
        },
        Rgba::hex(0xFFF6B0), 5.0, 2.2);
    cairo_new_path(cr);
    crackPath(cr, egg, crackY);
    setSource(cr, Rgba::hex(0x2A1400));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The twinkles sit near the egg's edge and would be cut by the clip. This removes every clip
    // on the context, not just the egg's, until the saved state comes back.
    cairo_reset_clip(cr);
    drawTwinkle(canvas, egg.cx + egg.width * 0.42, egg.top + egg.height * 0.2, 10, theme.glow);
    drawTwinkle(canvas, egg.cx - egg.width * 0.44, egg.top + egg.height * 0.36, 7, theme.bulb);
}

void drawEggOpen(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    const EggLook look = eggLook(request.theme);
    const EggFrame egg = eggFrame(canvas);
    // The broken edge is centred at 40% of the egg's height, higher than the crack of the previous
    // picture at 48%; its teeth reach from 34% to 46%.
    const double rimY = egg.top + egg.height * 0.4;
    cairo_t* cr = canvas.cr();
    // A halo where the top of the shell was.
    drawRays(canvas, egg.cx, rimY, egg.width * 0.75, 12, theme.glow.withAlpha(0.45));
    softShadow(
        canvas,
        [&](cairo_t* target) {
            eggPath(target, egg.cx, egg.top, egg.width, egg.height);
            cairo_fill(target);
        },
        6.0, 4.0, 0.45);
    {
        SavedState saved(cr);
        cairo_new_path(cr);
        // The clip keeps everything below the break: up the canvas's left side to the rim, along
        // the zig-zag, then down the right side. The whole egg is painted through it and loses its
        // top.
        cairo_move_to(cr, 0, canvas.height());
        cairo_line_to(cr, 0, rimY);
        // Must continue the path; a fresh start here would split the outline and the clip would no
        // longer follow the teeth.
        crackPath(cr, egg, rimY, true);
        cairo_line_to(cr, canvas.width(), rimY);
        cairo_line_to(cr, canvas.width(), canvas.height());
        cairo_close_path(cr);
        cairo_clip(cr);
        eggPath(cr, egg.cx, egg.top, egg.width, egg.height);
        paintShell(canvas, look, egg);
        paintMarks(canvas, look, egg, request.theme);
        // The inner wall of the shell along its broken edge.
        eggPath(cr, egg.cx, egg.top, egg.width, egg.height);
        // Clips combine, so what follows is limited to the area both inside the egg and below the
        // break.
        cairo_clip(cr);
        cairo_new_path(cr);
        crackPath(cr, egg, rimY);
        setSource(cr, look.shade.darker(0.45));
        // The stroke is centred on the broken edge and its upper half is clipped away, so about 6
        // of the 12 pixels show as the wall. The light rim below is halved in the same way.
        cairo_set_line_width(cr, 12.0);
        cairo_stroke(cr);
        // The stroke before this cleared the path, so the zig-zag is traced again for the rim.
        crackPath(cr, egg, rimY);
        setSource(cr, look.light);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
    }
    // The plate the game writes the egg's number on.
    const double plateWidth = egg.width * 0.9;
    // The plate is centred at 75% of the canvas height: on a canvas 200 high it is 48 tall and
    // spans 126 to 174. It is drawn after the clipped block, so the clip does not touch it.
    const double plateHeight = canvas.height() * 0.24;
    drawInset(canvas, egg.cx - plateWidth / 2, canvas.height() * 0.75 - plateHeight / 2, plateWidth,
              plateHeight, plateHeight * 0.3, theme.deep.withAlpha(0.85), theme.trim.mid);
}

Rgba boardTop(const ThemeLook& theme) {
    return mix(theme.base, theme.panel, 0.35);
}

void drawBoard(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    PanelStyle style;
    style.top = boardTop(theme);
    style.bottom = theme.deep;
    style.rim = theme.trim;
    style.rimWidth = 9.0;
    style.radius = 34.0;
    // Left free on all four sides; the decorations below count their positions from the panel's
    // edge by adding it.
    const double margin = 10.0;
    const double width = canvas.width() - 2 * margin;
    const double height = canvas.height() - 2 * margin;
    drawPanel(canvas, margin, margin, width, height, style);
    // Each theme's own edge: marquee bulbs, rising bubbles, or a neon tube.
    if (request.theme == 3) {
        // Together with the margin this puts the tube 40 pixels in from the canvas edge. Its four
        // lines run corner to corner round the board.
        const double inset = 30.0;
        const double x0 = margin + inset;
        const double y0 = margin + inset;
        const double x1 = margin + width - inset;
        const double y1 = margin + height - inset;
        drawNeonLine(canvas, x0, y0, x1, y0, theme.glow);
        drawNeonLine(canvas, x1, y0, x1, y1, theme.glow);
        drawNeonLine(canvas, x1, y1, x0, y1, theme.glow);
        drawNeonLine(canvas, x0, y1, x0, y0, theme.glow);
        return;
    }
    if (request.theme == 2) {
        // The fixed seed keeps the scattering independent of the board's size, though the heights
        // stretch with it. Even bubbles go left and odd ones right, 14 a side, with centres 40 to
        // 110 pixels from the canvas edge.
        Dice dice(41);
        cairo_t* cr = canvas.cr();
        for (int k = 0; k < 28; ++k) {
            const bool left = k % 2 == 0;
            const double x = left ? dice.between(40, 110) : canvas.width() - dice.between(40, 110);
            const double y = dice.between(60, canvas.height() - 60);
            const double r = dice.between(4, 11);
            cairo_new_path(cr);
            cairo_arc(cr, x, y, r, 0, TAU);
            setSource(cr, theme.bulb.withAlpha(0.25));
            // The circle is kept after the faint fill so that the stronger outline can follow the
            // same path.
            cairo_fill_preserve(cr);
            setSource(cr, theme.bulb.withAlpha(0.7));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        return;
    }
    // Down both sides and along the foot, clear of the heading.
    const int across = 22;
    for (int k = 0; k < across; ++k) {
        // Dividing by one less than the count puts a bulb exactly at each end. On an 800 wide
        // canvas the row runs from 50 to 750 in steps of about 33.3.
        const double x = margin + 40 + (width - 80) * k / (across - 1);
        drawBulb(canvas, x, margin + height - 22, 6.5, theme.bulb);
    }
    const int down = 12;
    for (int k = 0; k < down; ++k) {
        // The lowest side bulb stops 40 pixels above the panel's foot, while the foot row starts
        // 40 pixels in from its side, so no two bulbs share a corner.
        const double y = margin + 40 + (height - 80) * k / (down - 1);
        drawBulb(canvas, margin + 22, y, 6.5, theme.bulb);
        drawBulb(canvas, margin + width - 22, y, 6.5, theme.bulb);
    }
}

void drawBonusBox(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    // The corner radius follows the height, so the box keeps its rounded look at other sizes.
    drawInset(canvas, 4, 4, canvas.width() - 8, canvas.height() - 8, canvas.height() * 0.3,
              theme.deep.withAlpha(0.92), theme.trim.mid);
}

void drawNumberDisplay(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    glow(
        canvas,
        [&](cairo_t* target) {
            // The glow's shape lies 4 pixels inside the metal panel drawn over it, so only its
            // blurred spread shows around the frame.
            roundedRect(target, 16, 16, canvas.width() - 32, canvas.height() - 32, 28);
            cairo_fill(target);
        },
        theme.glow.withAlpha(0.7), 10.0, 1.4);
    PanelStyle rim;
    rim.top = theme.trim.light;
    rim.bottom = theme.trim.dark;
    rim.rim = theme.trim;
    rim.radius = 30;
    // The panel's own shadow is switched off here, leaving the glow as the only thing around it.
    rim.shadowOpacity = 0.0;
    drawPanel(canvas, 12, 12, canvas.width() - 24, canvas.height() - 24, rim);
    // The dark field starts 18 pixels inside the metal panel, and that difference is the width of
    // the visible frame.
    drawInset(canvas, 30, 30, canvas.width() - 60, canvas.height() - 60, 18, theme.deep.darker(0.4),
              theme.trim.dark);
}

void drawGuessButton(Canvas& canvas, Rgba body, Metal rim, std::string_view caption) {
    drawPillButton(canvas, {body, rim, Rgba{0, 0, 0, 0}});
    const double size = canvas.height() * 0.4;
    // The caption sits a little above the middle and its width stops short of the pill's round
    // ends. A 200 x 60 button gets letters of size 24 in at most 146 pixels.
    drawCaption(canvas, caption, canvas.width() / 2.0, canvas.height() * 0.46, size,
                canvas.width() - canvas.height() * 0.9, body.darker(0.7));
}

void drawButtonOdd(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    drawGuessButton(canvas, theme.action, theme.trim, "ODD");
}

void drawButtonEven(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    // Takes the secondary colour where ODD takes the action colour, so the two choices differ by
    // more than their captions; HIGHER and LOWER are paired the same way.
    drawGuessButton(canvas, theme.secondary, theme.trim, "EVEN");
}

// A pill with an arrow left of its caption, pointing up or down.
void drawArrowButton(Canvas& canvas, Rgba body, Metal rim, std::string_view caption, bool up) {
    drawPillButton(canvas, {body, rim, Rgba{0, 0, 0, 0}});
    const double cy = canvas.height() * 0.46;
    const double arrowX = canvas.height() * 0.62;
    const double half = canvas.height() * 0.17;
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // `up` only swaps the signs of tip and base. On a button 60 high the middle is at 27.6 and
    // `half` is 10.2, so an upward arrow has its tip at 17.4 and its base at 37.8.
    cairo_move_to(cr, arrowX, cy + (up ? -half : half));
    cairo_line_to(cr, arrowX + half * 1.1, cy + (up ? half : -half));
    cairo_line_to(cr, arrowX - half * 1.1, cy + (up ? half : -half));
    cairo_close_path(cr);
    setSource(cr, Rgba{1, 1, 1, 1});
    cairo_fill_preserve(cr);
    setSource(cr, body.darker(0.7));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The caption is centred in the space the arrow leaves, not on the button. At 200 x 60 that
    // space runs from about 53.5 to 174.8, giving the text some 121 pixels; a longer caption has
    // to fit in the same space.
    const double textLeft = arrowX + half * 1.6;
    const double textRight = canvas.width() - canvas.height() * 0.42;
    drawCaption(canvas, caption, (textLeft + textRight) / 2.0, cy, canvas.height() * 0.34,
                textRight - textLeft, body.darker(0.7));
}

void drawButtonHigher(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    drawArrowButton(canvas, theme.action, theme.trim, "HIGHER", true);
}

void drawButtonLower(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    drawArrowButton(canvas, theme.secondary, theme.trim, "LOWER", false);
}

// A tile like a reel strip's: the theme's reel colour, so the row reads as a little reel.
void drawNumberTile(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    cairo_t* cr = canvas.cr();
    // The 3 pixel rim is centred on this outline, so it reaches to 1.5 pixels from the canvas edge
    // and is not cut off.
    const double inset = 3.0;
    roundedRect(cr, inset, inset, canvas.width() - 2 * inset, canvas.height() - 2 * inset, 10);
    Pattern face = verticalPattern(inset, canvas.height() - inset, Rgba::hex(0xFFFDF4),
                                   mix(theme.reel, Rgba::hex(0xFFF4D8), 0.55));
    cairo_set_source(cr, face.get());
    cairo_fill_preserve(cr);
    Pattern rim = metalPattern(0, 0, canvas.width(), canvas.height(), theme.trim);
    cairo_set_source(cr, rim.get());
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

// Opaque round three slots: tiles scrolling past either end of the row vanish behind it.
void drawTileWindow(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    cairo_t* cr = canvas.cr();
    // The opening has a fixed size in pixels, 80 for each of the three slots, and is only centred
    // on the canvas. The canvas has to be larger than 240 x 110 for a frame to remain.
    const double holeWidth = 240;
    const double holeHeight = 110;
    const double holeX = (canvas.width() - holeWidth) / 2;
    const double holeY = (canvas.height() - holeHeight) / 2;
    {
        SavedState saved(cr);
        // With the even-odd rule the inner rectangle lies inside two outlines and stays unpainted.
        // Under cairo's default rule both would be filled and the tiles hidden. The saved state
        // keeps the rule from reaching later drawing.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        roundedRect(cr, 2, 2, canvas.width() - 4, canvas.height() - 4, 26);
        roundedRect(cr, holeX, holeY, holeWidth, holeHeight, 8);
        Pattern body =
            verticalPattern(0, canvas.height(), theme.panel.lighter(0.12), theme.panel.darker(0.3));
        cairo_set_source(cr, body.get());
        cairo_fill(cr);
    }
    Pattern outer = metalPattern(0, 0, canvas.width(), canvas.height(), theme.trim);
    roundedRect(cr, 3, 3, canvas.width() - 6, canvas.height() - 6, 25);
    cairo_set_source(cr, outer.get());
    cairo_set_line_width(cr, 5.0);
    cairo_stroke(cr);
    Pattern inner = metalPattern(holeX, holeY, holeX + holeWidth, holeY + holeHeight, theme.trim);
    // The outline lies 2 pixels outside the opening and is 4 wide, so its inner edge just meets
    // the opening and takes nothing from the tiles.
    roundedRect(cr, holeX - 2, holeY - 2, holeWidth + 4, holeHeight + 4, 9);
    cairo_set_source(cr, inner.get());
    cairo_set_line_width(cr, 4.0);
    cairo_stroke(cr);
    // The pointer at the middle slot.
    const double cx = canvas.width() / 2.0;
    for (const double y : {holeY - 3.0, holeY + holeHeight + 3.0}) {
        // Each triangle has its base 3 pixels outside the opening and its tip 6 pixels inside. The
        // upper one points down and the lower one up, both at the middle slot.
        const double tip = y < canvas.height() / 2 ? y + 9 : y - 9;
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 10, y);
        cairo_line_to(cr, cx + 10, y);
        cairo_line_to(cr, cx, tip);
        cairo_close_path(cr);
        setSource(cr, theme.glow);
        cairo_fill(cr);
    }
}

void drawLadderPlate(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    PanelStyle style;
    style.top = theme.light;
    style.bottom = theme.base.darker(0.2);
    style.rim = theme.trim;
    style.rimWidth = 3.0;
    // The panel is 4 pixels lower than the canvas, so this is exactly half its height and the ends
    // become half circles.
    style.radius = canvas.height() / 2.0 - 2;
    style.shadowOpacity = 0.0;
    style.glossOpacity = 0.2;
    drawPanel(canvas, 2, 2, canvas.width() - 4, canvas.height() - 4, style);
    // The gems sit at equal distances from both ends and scale with the height, which keeps the
    // middle free on plates of any width.
    drawGem(canvas, canvas.height() * 0.55, canvas.height() / 2.0, canvas.height() * 0.22,
            theme.glow);
    drawGem(canvas, canvas.width() - canvas.height() * 0.55, canvas.height() / 2.0,
            canvas.height() * 0.22, theme.glow);
}

}  // namespace

// Drawings are found by these names, so each must match its catalogue path exactly; the order does
// not matter. planBake refuses a name listed here without a catalogue entry as well as an entry
// without a drawing, so both sides change together.
DrawingList bonusGameDrawings() {
    return {
        {"board", drawBoard},
        {"bonus_box", drawBonusBox},
        {"egg_closed", drawEggClosed},
        {"egg_cracking", drawEggCracking},
        {"egg_open", drawEggOpen},
        {"number_display", drawNumberDisplay},
        {"button_odd", drawButtonOdd},
        {"button_even", drawButtonEven},
        {"number_tile", drawNumberTile},
        {"tile_window", drawTileWindow},
        {"ladder_plate", drawLadderPlate},
        {"button_higher", drawButtonHigher},
        {"button_lower", drawButtonLower},
    };
}

}  // namespace baker
