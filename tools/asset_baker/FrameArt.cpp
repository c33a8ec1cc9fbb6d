// The machine frame that hides the reels outside their window, and the reel background.

#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "Backdrop.h"
#include "Drawings.h"
#include "Glow.h"
#include "PaylineGeometry.h"
#include "Shapes.h"
#include "Text.h"
#include "Theme.h"

namespace baker {
namespace {

namespace assets = game::assets;

// These four edges place the bezel, the side rails, the cleared hole and the final pixel check, so
// all of them move together. They need to fall on whole pixels: an edge at 100.5 would leave
// half-covered pixels after the clear, and requireWindowCutOut would throw on them.
constexpr double WINDOW_LEFT = assets::REEL_WINDOW_LEFT;
constexpr double WINDOW_TOP = assets::REEL_WINDOW_TOP;
constexpr double WINDOW_RIGHT = assets::REEL_WINDOW_RIGHT;
constexpr double WINDOW_BOTTOM = assets::REEL_WINDOW_BOTTOM;
constexpr double BEZEL = 14.0;                          // metal surround of the reel window
constexpr double TOP_BAND_BOTTOM = WINDOW_TOP - BEZEL;  // the title band ends at the bezel
// With a radius of 16 and a distance of 36, a badge covers 20 to 52 pixels out from the window
// edge. Its inner side therefore clears the 14-pixel bezel by 6. Check both values against the
// rail width in drawSidePanels when changing either.
constexpr double BADGE_RADIUS = 16.0;
constexpr double BADGE_DISTANCE = 36.0;  // from the window edge out to a badge's centre

// The whole picture in the theme's body over its darkest tone, from `top` to `bottom`.
void paintBody(Canvas& canvas, const ThemeLook& theme, Rgba top, Rgba bottom) {
    {
        SavedState saved(canvas.cr());
        // A flat coat over the whole surface goes down before the backdrop, so every pixel has a
        // base colour. The machine picture has to end up opaque outside the window, and this is
        // its first layer.
        setSource(canvas.cr(), theme.deep);
        cairo_paint(canvas.cr());
    }
    drawBackdrop(canvas, theme, 0, 0, canvas.width(), canvas.height(), top, bottom);
}

// Has to be the first step of drawMachine, because paintBody covers the whole canvas and would
// wipe out anything drawn earlier.
void drawCabinet(Canvas& canvas, const ThemeLook& theme) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    paintBody(canvas, theme, theme.base.lighter(0.08), theme.base.darker(0.45));
    // A soft light from above the machine.
    SavedState saved(cr);
    // The light's centre lies 120 pixels above the picture, so only the lower part of the glow is
    // visible. With an outer radius of 900 it fades to nothing 780 pixels below the top edge on
    // the centre line.
    Pattern light = radialPattern(width / 2, -120, 60, width / 2, -120, 900);
    addStop(light.get(), 0.0, theme.light.withAlpha(0.35));
    addStop(light.get(), 1.0, theme.light.withAlpha(0.0));
    cairo_set_source(cr, light.get());
    cairo_paint(cr);
    // The outer rim of the cabinet.
    roundedRect(cr, 5, 5, width - 10, height - 10, 26);
    Pattern rim = metalPattern(0, 0, width * 0.2, height, theme.trim);
    cairo_set_source(cr, rim.get());
    cairo_set_line_width(cr, 8.0);
    cairo_stroke(cr);
    // The metal stroke is 8 wide on a path inset by 5, so it covers 1 to 9 pixels from the edge.
    // This 2-pixel dark line on a path inset by 10 covers 9 to 11 and sits directly against the
    // metal's inner side.
    roundedRect(cr, 10, 10, width - 20, height - 20, 22);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

// The title band: chasing lights along the top, a calm plate where the level, the level bar
// and the balance are written, and the theme's crest in the middle.
void drawTitleBand(Canvas& canvas, const ThemeLook& theme) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    drawBulbRow(canvas, 40, width - 40, 22, 34, 5.0, theme.bulb, Rgba{1, 1, 1, 1});
    drawRail(canvas, theme.trim, 14, 34, width - 28, 5);
    {
        SavedState saved(cr);
        // The plate runs from 41 to TOP_BAND_BOTTOM - 6, which is where the 47 comes from. The
        // lower rail starts at TOP_BAND_BOTTOM - 8 and is drawn afterwards, so it hides the
        // plate's bottom edge.
        cairo_rectangle(cr, 14, 41, width - 28, TOP_BAND_BOTTOM - 47);
        Pattern plate = verticalPattern(41, TOP_BAND_BOTTOM - 6, theme.panel.lighter(0.05),
                                        theme.panel.darker(0.35));
        cairo_set_source(cr, plate.get());
        cairo_fill(cr);
    }
    drawThemePattern(canvas, theme, 14, 41, width - 28, TOP_BAND_BOTTOM - 47, 0.5);
    drawRail(canvas, theme.trim, 14, TOP_BAND_BOTTOM - 8, width - 28, 4);
    // Neon tubes along the band's foot, broken by the crest.
    for (const auto& [x0, x1] :
         {std::pair{30.0, width / 2 - 100}, std::pair{width / 2 + 100, width - 30}}) {
        // The tubes stop 100 pixels either side of the middle. The crest's scrolls have control
        // points out to 96 and a stroke 5 wide, so they stay within 98.5 and do not touch the
        // tubes.
        drawNeonLine(canvas, x0, TOP_BAND_BOTTOM - 15, x1, TOP_BAND_BOTTOM - 15, theme.glow);
    }

    // Crest: a metal shield with the theme's emblem and short scrolls either side.
    const double cx = width / 2;
    const double cy = 80;
    // Builds the shield outline only; the caller fills it. The target is a parameter because glow
    // passes its own recording context, not the canvas's. `grow` pushes the outline outwards: with
    // cy at 80 the plain shield spans 40 to 126 in height, and a grow of 2 makes that 38 to 128.
    const auto shield = [&](cairo_t* target, double grow) {
        cairo_new_path(target);
        cairo_move_to(target, cx - 44 - grow, cy - 40 - grow);
        cairo_line_to(target, cx + 44 + grow, cy - 40 - grow);
        cairo_curve_to(target, cx + 46 + grow, cy + 4, cx + 30 + grow, cy + 30 + grow, cx,
                       cy + 46 + grow);
        cairo_curve_to(target, cx - 30 - grow, cy + 30 + grow, cx - 46 - grow, cy + 4,
                       cx - 44 - grow, cy - 40 - grow);
        cairo_close_path(target);
    };
    // Drawn before the metal, so the shield covers the middle of the glow and only the halo round
    // its edge remains visible.
    glow(
        canvas,
        [&](cairo_t* target) {
            shield(target, 2);
            cairo_fill(target);
        },
        theme.glow.withAlpha(0.7), 12.0, 1.3);
    {
        SavedState saved(cr);
        // The sign mirrors each scroll about the centre line: an offset of 50 gives cx - 50 on the
        // first turn and cx + 50 on the second.
        for (const double side : {-1.0, 1.0}) {
            cairo_new_path(cr);
            cairo_move_to(cr, cx + side * 50, cy - 22);
            cairo_curve_to(cr, cx + side * 80, cy - 40, cx + side * 96, cy - 4, cx + side * 74,
                           cy + 2);
            cairo_curve_to(cr, cx + side * 62, cy + 6, cx + side * 60, cy - 10, cx + side * 70,
                           cy - 10);
            Pattern scroll = metalPattern(cx, cy - 40, cx, cy + 10, theme.trim);
            cairo_set_source(cr, scroll.get());
            cairo_set_line_width(cr, 5.0);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        shield(cr, 0);
        Pattern metal = metalPattern(cx - 44, cy - 40, cx + 20, cy + 46, theme.trim);
        cairo_set_source(cr, metal.get());
        cairo_fill(cr);
        // The smaller inner shield is made by scaling the same outline to 0.84 about (cx, cy + 3),
        // the middle of its height from cy - 40 to cy + 46. That leaves a metal border of about 7
        // pixels at the top, the tip and the upper sides.
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 3);
        cairo_scale(cr, 0.84, 0.84);
        cairo_translate(cr, -cx, -cy - 3);
        shield(cr, 0);
        // Restoring drops the scale but keeps the path, since Cairo does not store the path in the
        // saved state. The gradient below is therefore given in ordinary picture coordinates.
        cairo_restore(cr);
        Pattern inner = radialPattern(cx, cy - 20, 4, cx, cy, 60);
        addStop(inner.get(), 0.0, theme.light);
        addStop(inner.get(), 1.0, theme.deep);
        cairo_set_source(cr, inner.get());
        cairo_fill(cr);
    }
    drawEmoji(canvas, theme.emblem, cx, cy + 2, 50, 0.6);
}

// Paints a solid plate, window area included, and leaves the opening to drawMachine, which clears
// it later. The shadow and the glow come first so that the metal covers their inner parts.
void drawBezel(Canvas& canvas, const ThemeLook& theme) {
    cairo_t* cr = canvas.cr();
    const double x = WINDOW_LEFT - BEZEL;
    const double y = WINDOW_TOP - BEZEL;
    const double width = WINDOW_RIGHT - WINDOW_LEFT + 2 * BEZEL;
    const double height = WINDOW_BOTTOM - WINDOW_TOP + 2 * BEZEL;
    softShadow(
        canvas,
        [&](cairo_t* target) {
            roundedRect(target, x, y, width, height, 16);
            cairo_fill(target);
        },
        14.0, 6.0, 0.75);
    glow(
        canvas,
        [&](cairo_t* target) {
            roundedRect(target, x - 2, y - 2, width + 4, height + 4, 18);
            cairo_set_line_width(target, 3.0);
            cairo_stroke(target);
        },
        theme.glow.withAlpha(0.8), 8.0, 1.5);
    SavedState saved(cr);
    roundedRect(cr, x, y, width, height, 16);
    Pattern metal = metalPattern(x, y, x + width * 0.15, y + height, theme.trim);
    cairo_set_source(cr, metal.get());
    cairo_fill(cr);
    roundedRect(cr, x + 5, y + 5, width - 10, height - 10, 11);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // The dark fill reaches 3 pixels past the window on each side. Once the window is cleared,
    // that margin is what remains: a thin dark lip between the metal and the reels.
    cairo_rectangle(cr, WINDOW_LEFT - 3, WINDOW_TOP - 3, WINDOW_RIGHT - WINDOW_LEFT + 6,
                    WINDOW_BOTTOM - WINDOW_TOP + 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.85);
    cairo_fill(cr);
    // Rivets round the bezel.
    for (int i = 0; i <= 8; ++i) {
        // Dividing by 8 spreads nine rivets evenly, the first 7 pixels from the left edge and the
        // last 7 from the right, with i = 4 in the exact middle. Seven is half the bezel's 14, so
        // the rivets run along the centre of the metal.
        const double rx = x + 7 + (width - 14) * i / 8.0;
        drawGem(canvas, rx, y + 7, 3.2, theme.trim.light);
        drawGem(canvas, rx, y + height - 7, 3.2, theme.trim.light);
    }
}

// Stacks shadow, silver disc, coloured disc and number. The number is printed as given, so the
// caller passes the payline number as players see it, counting from 1.
void drawBadge(Canvas& canvas, double cx, double cy, int number, Rgba colour) {
    cairo_t* cr = canvas.cr();
    discShadow(canvas, cx, cy, BADGE_RADIUS, 4.0, 2.0, 0.7);
    {
        SavedState saved(cr);
        cairo_arc(cr, cx, cy, BADGE_RADIUS, 0, 2 * std::numbers::pi);
        Pattern rim = metalPattern(cx, cy - BADGE_RADIUS, cx, cy + BADGE_RADIUS, SILVER);
        cairo_set_source(cr, rim.get());
        cairo_fill(cr);
        // The fill above has emptied the path, so this arc starts a new outline. At 3 pixels less
        // than the badge radius it leaves a silver ring showing round the colour.
        cairo_arc(cr, cx, cy, BADGE_RADIUS - 3, 0, 2 * std::numbers::pi);
        // The small inner circle is moved up and left, which puts the highlight there and makes
        // the disc look domed. The gradient ends at radius 16 while the disc stops at 13, so the
        // darkest stop is never quite reached.
        Pattern body = radialPattern(cx - 4, cy - 6, 1, cx, cy, BADGE_RADIUS);
        addStop(body.get(), 0.0, colour.lighter(0.55));
        addStop(body.get(), 0.6, colour);
        addStop(body.get(), 1.0, colour.darker(0.45));
        cairo_set_source(cr, body.get());
        cairo_fill(cr);
    }
    TextStyle style;
    style.size = 15.0;
    style.outline = Rgba{0, 0, 0, 0.85};
    style.outlineWidth = 2.0;
    drawText(canvas, std::to_string(number), cx, cy, style);
}

// The side panels: the payline numbers beside the window, and an ornament further out.
void drawSidePanels(Canvas& canvas, const ThemeLook& theme) {
    const double width = canvas.width();
    // A radius of 16 gives a rail 44 wide. The left rail then runs from WINDOW_LEFT - 54 to
    // WINDOW_LEFT - 10, overlapping the outer 4 pixels of the bezel so that no strip of cabinet
    // shows between them. The right rail mirrors it.
    const double railWidth = 2 * BADGE_RADIUS + 12;
    const double railTop = WINDOW_TOP - 6;
    const double railHeight = WINDOW_BOTTOM - WINDOW_TOP + 12;
    const double leftRail = WINDOW_LEFT - BEZEL - railWidth + 4;
    const double rightRail = WINDOW_RIGHT + BEZEL - 4;
    drawInset(canvas, leftRail, railTop, railWidth, railHeight, 12, theme.deep, theme.trim.mid);
    drawInset(canvas, rightRail, railTop, railWidth, railHeight, 12, theme.deep, theme.trim.mid);
    // Lines are numbered from 0 in the geometry and colour lookups and from 1 on the badge.
    // lineEndHeight is measured from the window's top, so WINDOW_TOP is added to get a height in
    // the picture.
    for (int line = 0; line < LINES; ++line) {
        const Side side = badgeSide(line);
        const double cy = WINDOW_TOP + lineEndHeight(line, side);
        const double cx =
            side == Side::Left ? WINDOW_LEFT - BADGE_DISTANCE : WINDOW_RIGHT + BADGE_DISTANCE;
        drawBadge(canvas, cx, cy, line + 1, lineColour(line));
    }

    // Ornament panels: the theme's pattern in a framed niche with its emblem and studs.
    const double niche = leftRail - 40;
    for (const double x : {24.0, width - 24.0 - niche}) {
        PanelStyle style;
        style.top = theme.panel.lighter(0.08);
        style.bottom = theme.deep;
        style.rim = theme.trim;
        style.rimWidth = 5;
        style.radius = 20;
        style.shadowOpacity = 0.6;
        drawPanel(canvas, x, WINDOW_TOP - 8, niche, railHeight + 4, style);
        // The pattern is inset 6 pixels from the panel on every side, one more than the rim's
        // width of 5, so it does not run over the metal.
        drawThemePattern(canvas, theme, x + 6, WINDOW_TOP - 2, niche - 12, railHeight - 8, 0.8);
        const double cx = x + niche / 2;
        glow(
            canvas,
            [&](cairo_t* target) {
                // The glow and the emblem share the fixed height 345, while the two gems follow
                // the window edges. Moving the window means adjusting 345 in both places.
                cairo_arc(target, cx, 345, 52, 0, 2 * std::numbers::pi);
                cairo_fill(target);
            },
            theme.glow.withAlpha(0.35), 30.0, 1.0);
        drawEmoji(canvas, theme.emblem, cx, 345, 84, 0.6);
        drawGem(canvas, cx, WINDOW_TOP + 24, 9, theme.glow);
        drawGem(canvas, cx, WINDOW_BOTTOM - 24, 9, theme.glow);
    }
}

void drawLowerCabinet(Canvas& canvas, const ThemeLook& theme) {
    const double width = canvas.width();
    // The rail begins 6 pixels below the bezel. drawMachine draws this part before the bezel, so
    // the bezel's shadow falls across the rail.
    const double top = WINDOW_BOTTOM + BEZEL + 6;
    drawRail(canvas, theme.trim, 14, top, width - 28, 6);
    // The two bulb colours are given in the opposite order to the row in drawTitleBand.
    drawBulbRow(canvas, 40, width - 40, canvas.height() - 22, 34, 4.5, Rgba{1, 1, 1, 1},
                theme.bulb);
}

// The frame's one promise to the scenes: opaque everywhere except the reel window, which is
// fully clear. Checked on the finished pixels, so no later decoration can break it unseen.
void requireWindowCutOut(const Canvas& canvas) {
    // Cairo may still hold pending drawing, so the surface is flushed before its memory is read
    // directly.
    cairo_surface_flush(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    for (int y = 0; y < canvas.height(); ++y) {
        // The stride counts bytes, so it is added to the byte pointer before the cast. Each pixel
        // is read as one 32-bit value with alpha in the top 8 bits, which relies on the canvas
        // using Cairo's ARGB32 format.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            // Left and top belong to the window, right and bottom do not: a window from 100 to 200
            // owns pixels 100 to 199. This matches the pixels that a rectangle with whole-number
            // edges clears.
            const bool inside =
                x >= WINDOW_LEFT && x < WINDOW_RIGHT && y >= WINDOW_TOP && y < WINDOW_BOTTOM;
            const std::uint32_t alpha = row[x] >> 24;
            // The comparison is exact, so an alpha of 1 inside or 254 outside is enough to fail.
            // The scan goes row by row and throws at the first bad pixel, naming its position.
            if (inside ? alpha != 0 : alpha != 255) {
                throw BakeError("the machine frame is " +
                                std::string(inside ? "not clear" : "not opaque") + " at (" +
                                std::to_string(x) + ", " + std::to_string(y) + ")");
            }
        }
    }
}

// Order matters, as each step paints over the ones before. The cabinet covers everything, the
// bezel goes over the lower rail, and the side rails overlap the bezel. The window is cut after
// all of them because several layers paint across it.
void drawMachine(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    drawCabinet(canvas, theme);
    drawTitleBand(canvas, theme);
    drawLowerCabinet(canvas, theme);
    drawBezel(canvas, theme);
    drawSidePanels(canvas, theme);
    cairo_t* cr = canvas.cr();
    {
        SavedState saved(cr);
        // CLEAR sets the covered pixels to fully transparent whatever the source colour is. The
        // saved state puts the normal operator back afterwards.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_rectangle(cr, WINDOW_LEFT, WINDOW_TOP, WINDOW_RIGHT - WINDOW_LEFT,
                        WINDOW_BOTTOM - WINDOW_TOP);
        cairo_fill(cr);
    }
    requireWindowCutOut(canvas);
}

// Five reel strips, shaded like drums turning towards the player, with dark gaps between
// them and the window's depth at the top and bottom.
void drawReelBackground(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    const double reelWidth = width / REELS;
    SavedState saved(cr);
    setSource(cr, theme.deep);
    cairo_paint(cr);
    for (int reel = 0; reel < REELS; ++reel) {
        // Each strip gives up 3 pixels on both sides, so neighbours are 6 apart with the dark base
        // showing between them. At a reel width of 200 the first strip covers 3 to 197 and the
        // second starts at 203.
        const double x = reel * reelWidth + 3;
        const double w = reelWidth - 6;
        cairo_rectangle(cr, x, 0, w, height);
        Pattern drum = linearPattern(0, 0, 0, height);
        addStop(drum.get(), 0.0, theme.reel.darker(0.7));
        addStop(drum.get(), 0.22, theme.reel.darker(0.15));
        addStop(drum.get(), 0.5, theme.reel.lighter(0.12));
        addStop(drum.get(), 0.78, theme.reel.darker(0.15));
        addStop(drum.get(), 1.0, theme.reel.darker(0.7));
        cairo_set_source(cr, drum.get());
        cairo_fill(cr);
        // Filling used up the path, so the same rectangle is set again for the side shading. This
        // second layer darkens only the outer 12 percent at each side and leaves the drum's
        // colours untouched between them.
        cairo_rectangle(cr, x, 0, w, height);
        Pattern sides = linearPattern(x, 0, x + w, 0);
        addStop(sides.get(), 0.0, Rgba{0, 0, 0, 0.35});
        addStop(sides.get(), 0.12, Rgba{0, 0, 0, 0.0});
        addStop(sides.get(), 0.88, Rgba{0, 0, 0, 0.0});
        addStop(sides.get(), 1.0, Rgba{0, 0, 0, 0.35});
        cairo_set_source(cr, sides.get());
        cairo_fill(cr);
    }
    // Starts at 1 and stops before REELS, so dividers stand only between reels and not at the
    // outer edges. Each is 3 wide, centred in the 6-pixel gap, with 1.5 pixels of dark left on
    // either side.
    for (int gap = 1; gap < REELS; ++gap) {
        const double x = gap * reelWidth;
        cairo_rectangle(cr, x - 1.5, 0, 3, height);
        Pattern divider = metalPattern(x - 1.5, 0, x + 1.5, 0, theme.trim);
        cairo_set_source(cr, divider.get());
        cairo_fill(cr);
    }
    for (const bool top : {true, false}) {
        // y0 is the outer edge and y1 lies 26 pixels inside it, so one set of stops fades inwards
        // at both ends. At the bottom y0 is the larger value, and std::min picks the rectangle's
        // upper edge.
        const double y0 = top ? 0 : height;
        const double y1 = top ? 26 : height - 26;
        cairo_rectangle(cr, 0, std::min(y0, y1), width, 26);
        Pattern depth = linearPattern(0, y0, 0, y1);
        addStop(depth.get(), 0.0, Rgba{0, 0, 0, 0.6});
        addStop(depth.get(), 1.0, Rgba{0, 0, 0, 0.0});
        cairo_set_source(cr, depth.get());
        cairo_fill(cr);
    }
}

// The wall beside the cabinet, seen only on screens wider than the design: the theme's body,
// darker towards the outer edge (x 0) so the lit cabinet stays what the eye goes to, with the
// marquee lights running on from the machine's top row.
void drawSurroundLeft(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    paintBody(canvas, theme, theme.base.darker(0.2), theme.deep.darker(0.55));
    {
        SavedState saved(cr);
        Pattern fade = linearPattern(0, 0, width, 0);
        addStop(fade.get(), 0.0, Rgba{0, 0, 0, 0.6});
        addStop(fade.get(), 1.0, Rgba{0, 0, 0, 0.1});
        cairo_set_source(cr, fade.get());
        cairo_paint(cr);
    }
    // The rail and bulb heights, 34 and 22, and the spacing of 34 repeat those in drawTitleBand.
    // Change them in both places, or the rows will no longer line up where the wall meets the
    // cabinet.
    drawRail(canvas, theme.trim, 0, 34, width, 5);
    drawBulbRow(canvas, 17, width, 22, 34, 5.0, theme.bulb, Rgba{1, 1, 1, 1});
}

// The wall above and below the cabinet on screens taller than the design, darker away from it.
void drawWall(Canvas& canvas, const DrawRequest& request, bool above) {
    const ThemeLook& theme = themeLook(request.theme);
    cairo_t* cr = canvas.cr();
    paintBody(canvas, theme, theme.base.darker(0.3), theme.deep.darker(0.5));
    SavedState saved(cr);
    // The gradient starts at the edge away from the cabinet. For a wall 200 high it runs from 0 to
    // 200 above the machine and from 200 to 0 below it.
    const double outer = above ? 0.0 : canvas.height();
    Pattern fade = linearPattern(0, outer, 0, canvas.height() - outer);
    addStop(fade.get(), 0.0, Rgba{0, 0, 0, 0.65});
    addStop(fade.get(), 1.0, Rgba{0, 0, 0, 0.2});
    cairo_set_source(cr, fade.get());
    cairo_paint(cr);
}

// The drawing list calls its entries with a canvas and a request only, so this and drawWallBelow
// supply the side for drawWall.
void drawWallAbove(Canvas& canvas, const DrawRequest& request) {
    drawWall(canvas, request, true);
}

void drawWallBelow(Canvas& canvas, const DrawRequest& request) {
    drawWall(canvas, request, false);
}

// Mirrored in the picture rather than while drawing: a mirrored copy costs the software
// renderer a scratch copy of the whole picture every frame.
void drawSurroundRight(Canvas& canvas, const DrawRequest& request) {
    SavedState saved(canvas.cr());
    // Together the two calls send x to width - x, so the left wall's dark outer edge at 0 lands on
    // the right edge. Scaling before translating would put the whole picture off the canvas.
    cairo_translate(canvas.cr(), canvas.width(), 0);
    cairo_scale(canvas.cr(), -1, 1);
    drawSurroundLeft(canvas, request);
}

}  // namespace

// The names are lookup keys: the history row asks for "reel_bg" through drawNamed, so renaming an
// entry means changing its users too. The control bar's drawings are added after the frame's own.
DrawingList frameDrawings() {
    DrawingList drawings{{"surround_left", drawSurroundLeft},
                         {"surround_right", drawSurroundRight},
                         {"wall_above", drawWallAbove},
                         {"wall_below", drawWallBelow},
                         {"machine", drawMachine},
                         {"reel_bg", drawReelBackground}};
    for (const NamedDrawing& drawing : controlBarDrawings()) {
        drawings.push_back(drawing);
    }
    return drawings;
}

}  // namespace baker
