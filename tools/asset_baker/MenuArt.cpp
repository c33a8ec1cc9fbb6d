// The main menu: lobby background, the game's logo, its buttons, the theme cards and the
// menu's dialogue panels.

#include <cmath>
#include <numbers>
#include <string>

#include "Backdrop.h"
#include "Banner.h"
#include "ButtonKit.h"
#include "Drawings.h"
#include "Glow.h"
#include "Shapes.h"
#include "SymbolArt.h"
#include "Text.h"
#include "Theme.h"
#include "game/scenes/AssetCatalog.h"
#include "game/state/CONSTANT.h"

namespace baker {
namespace {

constexpr double TAU = 2.0 * std::numbers::pi;
constexpr std::string_view GAME_TITLE = "LUCKY REELS";
// Credits of one watched rewarded video, as the menu's video button promises them.
constexpr int REWARDED_VIDEO_CREDITS = 2000;

constexpr Rgba LOBBY_TOP = Rgba::hex(0x3A0A44);
constexpr Rgba LOBBY_BOTTOM = Rgba::hex(0x0A0214);
constexpr Rgba MARQUEE_RED = Rgba::hex(0xB0101E);

// The lobby is one room taller than any screen shows: the design area, and the strips above
// and below it that screens narrower than the design show too. Each of the three pictures is
// the room seen through its own window, `top` being where the design area's top edge falls on
// it, so the three meet without a seam and the room goes on at every shape.
void drawLobbyRoom(Canvas& canvas, double top) {
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = game::assets::DESIGN_HEIGHT;
    const double strip = game::assets::TALL_STRIP_HEIGHT;
    // The picture is wider than the design screen; the room is laid out around its middle.
    const double design = game::assets::DESIGN_WIDTH;
    // Shifts x positions given in design coordinates, such as those of the ornaments, to where the
    // design area starts on the wider picture.
    const double left = (width - design) / 2.0;
    {
        SavedState saved(cr);
        // The gradient runs over the whole room, not over this picture, so each window shows its
        // own slice of it. The stops at strip / whole and (strip + height) / whole fall on the top
        // and bottom edges of the design area.
        Pattern body(cairo_pattern_create_linear(0, top - strip, 0, top + height + strip));
        const double whole = height + 2.0 * strip;
        addStop(body.get(), 0.0, LOBBY_TOP.darker(0.45));
        addStop(body.get(), strip / whole, LOBBY_TOP);
        addStop(body.get(), (strip + height) / whole, LOBBY_BOTTOM);
        addStop(body.get(), 1.0, LOBBY_BOTTOM.lighter(0.08));
        cairo_set_source(cr, body.get());
        cairo_paint(cr);
    }
    drawRays(canvas, width / 2, top + height * 0.36, width * 0.7, 28, Rgba{1, 0.8, 0.5, 0.10});
    // Out-of-focus casino lights: those of the design area, then more on the ceiling above it.
    const auto lights = [&](std::uint32_t seed, int count, double y0, double y1) {
        // Every picture replays the same seed and the same count, so a light cut by a window's
        // edge continues in the next picture. This needs pictures of equal width, because x and
        // the count both follow it. Adding or reordering a draw from the dice moves all the lights
        // after it.
        Dice dice(seed);
        for (int i = 0; i < count; ++i) {
            const double x = dice.uniform() * width;
            const double y = top + dice.between(y0, y1);
            const double radius = dice.between(8, 36);
            const Rgba colour =
                fromHsv(dice.between(0, 1) < 0.6 ? dice.between(20, 55) : dice.between(280, 340),
                        0.7, 1.0, dice.between(0.06, 0.2));
            paintBlurred(
                canvas,
                [&](cairo_t* target) {
                    cairo_arc(target, x, y, radius, 0, TAU);
                    cairo_fill(target);
                },
                radius * 0.35, colour);
        }
    };
    // The count grows with the picture's width to keep the lights equally dense: a picture 1.5
    // times as wide as the design gets 105 instead of 70.
    lights(1280, static_cast<int>(70.0 * width / design), 0.0, 0.75 * height);
    // The negative range is the strip above the design area. Its own seed keeps these lights
    // independent of the number drawn below.
    lights(2800, static_cast<int>(30.0 * width / design), -strip, 0.0);
    {
        SavedState saved(cr);
        const double spotY = top + height * 0.3;
        Pattern spot = radialPattern(width / 2, spotY, 20, width / 2, spotY, design * 0.55);
        addStop(spot.get(), 0.0, Rgba{1, 0.85, 0.6, 0.28});
        // Same colour at zero alpha, so the light fades out without a tint. Cairo extends a
        // gradient's last stop outwards by default, which leaves the rest of the painted picture
        // untouched.
        addStop(spot.get(), 1.0, Rgba{1, 0.85, 0.6, 0.0});
        cairo_set_source(cr, spot.get());
        cairo_paint(cr);
        // The glossy floor the machines stand on, running on below the design area with the
        // spotlight's reflection on it.
        const double floorTop = top + height * 0.72;
        const double floorBottom = top + height + strip;
        cairo_rectangle(cr, 0, floorTop, width, floorBottom - floorTop);
        // The gradient ends at the bottom of the design area while the rectangle runs on through
        // the strip below, which is filled with the last, darkest stop.
        Pattern floor =
            verticalPattern(floorTop, top + height, Rgba{0.9, 0.3, 0.9, 0.16}, Rgba{0, 0, 0, 0.35});
        cairo_set_source(cr, floor.get());
        cairo_fill(cr);
        // The centre lies below the design area, about a third of the way into the lower strip, so
        // the design area shows only the upper part of the reflection. The rectangle is the
        // floor's own, which keeps the glow off the wall.
        const double glowY = top + height + strip * 0.35;
        Pattern reflection = radialPattern(width / 2, glowY, 10, width / 2, glowY, design * 0.45);
        addStop(reflection.get(), 0.0, Rgba{0.95, 0.5, 0.95, 0.16});
        addStop(reflection.get(), 1.0, Rgba{0.95, 0.5, 0.95, 0.0});
        cairo_rectangle(cr, 0, floorTop, width, floorBottom - floorTop);
        cairo_set_source(cr, reflection.get());
        cairo_fill(cr);
        cairo_rectangle(cr, 0, floorTop, width, 2);
        cairo_set_source_rgba(cr, 1, 0.8, 1, 0.35);
        cairo_fill(cr);
    }
    // On the floor either side of the play button, clear of the corners where the sound and
    // video buttons stand on every screen shape.
    const char* ornaments[] = {"🍒", "💎", "🎰", "🪙", "🍀", "⭐"};
    // Centre x, centre y and size, in design coordinates. The places come in pairs of equal height
    // and size whose x values add up to 1280, such as 400 and 880, so they mirror each other
    // around x = 640.
    const double places[][3] = {{400, 640, 62}, {880, 640, 62}, {330, 600, 48},
                                {950, 600, 48}, {440, 580, 40}, {840, 580, 40}};
    // The bound is written out and has to match the length of both arrays when an ornament is
    // added or removed.
    for (int i = 0; i < 6; ++i) {
        drawEmoji(canvas, ornaments[i], left + places[i][0], top + places[i][1], places[i][2], 0.6);
    }
    drawBulbRow(canvas, 30, width - 30, top + 14, 36, 4.5, Rgba::hex(0xFFE27A), Rgba{1, 1, 1, 1});
}

void drawLobby(Canvas& canvas, const DrawRequest&) {
    drawLobbyRoom(canvas, 0.0);
}

// Moving the design area down by one strip puts the top of the room, top - strip, at y = 0 of this
// picture.
void drawLobbyAbove(Canvas& canvas, const DrawRequest&) {
    drawLobbyRoom(canvas, game::assets::TALL_STRIP_HEIGHT);
}

// Moving the room up by the design height puts the bottom edge of the design area at y = 0, so
// this picture begins with the strip below it.
void drawLobbyBelow(Canvas& canvas, const DrawRequest&) {
    drawLobbyRoom(canvas, -static_cast<double>(game::assets::DESIGN_HEIGHT));
}

void drawTitleLetters(Canvas& canvas, std::string_view text, double cx, double cy, double size,
                      double maxWidth) {
    // Extruded: dark copies stepping down, then the face.
    TextStyle depth;
    depth.family = SERIF;
    depth.size = size;
    depth.maxWidth = maxWidth;
    depth.top = depth.bottom = Rgba::hex(0x5A2A00);
    depth.outline = Rgba::hex(0x2A0C00);
    depth.outlineWidth = size * 0.06;
    // The lowest copy goes first, so each later one covers it except for a thin edge. A step is
    // 0.012 of the size: at size 96 about 1.15 pixels, and about 8 pixels for all seven.
    for (int step = 7; step >= 1; --step) {
        drawText(canvas, text, cx, cy + step * size * 0.012, depth);
    }
    // Copied from the depth style so that family, size and width limit stay equal; with a
    // different limit the face could be fitted differently and slide off its extrusion. Only the
    // colours, outline, glow and shadow are replaced.
    TextStyle face = depth;
    face.top = Rgba::hex(0xFFFBE0);
    face.bottom = Rgba::hex(0xFFB000);
    face.outline = Rgba::hex(0x3A1400);
    face.outlineWidth = size * 0.04;
    face.glow = Rgba::hex(0xFFD060).withAlpha(0.55);
    face.glowRadius = size * 0.15;
    face.shadow = Rgba{0, 0, 0, 0.5};
    face.shadowDy = size * 0.1;
    face.shadowBlur = size * 0.08;
    drawText(canvas, text, cx, cy, face);
}

void drawLogo(Canvas& canvas, const DrawRequest&) {
    const double width = canvas.width();
    const double height = canvas.height();
    PanelStyle plate;
    plate.top = MARQUEE_RED.lighter(0.1);
    plate.bottom = MARQUEE_RED.darker(0.6);
    plate.rimWidth = 8;
    plate.radius = 40;
    drawPanel(canvas, 10, 10, width - 20, height - 24, plate);
    const double inset = 26;
    const double left = 10 + inset;
    const double right = width - 10 - inset;
    const double top = 10 + inset * 0.8;
    const double bottom = height - 14 - inset * 0.8;
    drawBulbRow(canvas, left + 10, right - 10, top - 6, 30, 4.5, Rgba::hex(0xFFE27A),
                Rgba{1, 1, 1, 1});
    // The same row as the upper one with its two colours swapped.
    drawBulbRow(canvas, left + 10, right - 10, bottom + 6, 30, 4.5, Rgba{1, 1, 1, 1},
                Rgba::hex(0xFFE27A));
    // The width limit keeps 107 pixels free on each side. The stars below are centred 58 pixels
    // from the edges and reach 28 further in, to 86, which leaves 21 pixels between star and
    // letters.
    drawTitleLetters(canvas, GAME_TITLE, width / 2, height / 2 - 4, 96, width - 214);
    for (const double side : {-1.0, 1.0}) {
        // Side -1 gives x = 58 and side 1 gives x = width - 58. The glow uses a slightly larger
        // star than the metal one painted over it, 30 against 28.
        const double x = width / 2 + side * (width / 2 - 58);
        glow(
            canvas,
            [&](cairo_t* target) {
                starPath(target, x, height / 2 - 4, 5, 30, 13);
                cairo_fill(target);
            },
            Rgba::hex(0xFFD84A).withAlpha(0.8), 8.0, 1.3);
        cairo_t* cr = canvas.cr();
        SavedState saved(cr);
        starPath(cr, x, height / 2 - 4, 5, 28, 12);
        Pattern metal = metalPattern(x - 28, height / 2 - 32, x + 10, height / 2 + 24, GOLD);
        cairo_set_source(cr, metal.get());
        cairo_fill(cr);
    }
}

void drawPlay(Canvas& canvas, const DrawRequest&) {
    const ButtonLook look{Rgba::hex(0x1FA34A), GOLD, Rgba::hex(0x70FF90).withAlpha(0.5)};
    drawPillButton(canvas, look);
    const double cy = canvas.height() / 2.0 - canvas.height() * 0.04;
    drawIcon(canvas, Icon::Next, canvas.width() * 0.22, cy, canvas.height() * 0.34,
             look.body.darker(0.7));
    drawCaption(canvas, "PLAY", canvas.width() * 0.6, cy, canvas.height() * 0.4,
                canvas.width() * 0.46, look.body.darker(0.7));
}

// One body for both states, so the two pictures share their geometry and differ in the icon and in
// the button colour, from which the icon's dark tone is derived too.
void drawSound(Canvas& canvas, bool on) {
    const ButtonLook look{on ? Rgba::hex(0x1E7AD8) : Rgba::hex(0x5A6270), GOLD};
    drawRoundButton(canvas, look);
    drawIcon(canvas, on ? Icon::SpeakerOn : Icon::SpeakerOff, canvas.width() / 2.0,
             canvas.height() / 2.0 - canvas.height() * 0.03, canvas.height() * 0.5,
             look.body.darker(0.7));
}

void drawSoundOn(Canvas& canvas, const DrawRequest&) {
    drawSound(canvas, true);
}
void drawSoundOff(Canvas& canvas, const DrawRequest&) {
    drawSound(canvas, false);
}

void drawVideo(Canvas& canvas, const DrawRequest&) {
    const ButtonLook look{Rgba::hex(0x8A2AD0), GOLD, Rgba::hex(0xD080FF).withAlpha(0.5)};
    drawPillButton(canvas, look);
    const double cy = canvas.height() / 2.0 - canvas.height() * 0.04;
    // The icon's x is measured in heights, not widths, so a wider picture does not push it away
    // from the rounded left end.
    drawIcon(canvas, Icon::Film, canvas.height() * 0.6, cy, canvas.height() * 0.46,
             look.body.darker(0.7));
    // The text is built from the constant, here "+2000", so the picture has to be baked again when
    // the reward changes.
    drawCaption(canvas, "+" + std::to_string(REWARDED_VIDEO_CREDITS), canvas.width() * 0.62, cy,
                canvas.height() * 0.4, canvas.width() * 0.48, look.body.darker(0.7));
}

// A theme card: a small machine in the theme's colours showing three of its symbols, with
// the theme's name on a plate.
void drawThemeCard(Canvas& canvas, int number) {
    // The card is painted from back to front: frame, theme pattern, bulbs, reel window, symbols,
    // name plate, name. Each layer covers part of the one before, so the order matters.
    const ThemeLook& theme = themeLook(number);
    cairo_t* cr = canvas.cr();
    const double width = canvas.width();
    const double height = canvas.height();
    PanelStyle frame;
    frame.top = theme.base;
    frame.bottom = theme.deep;
    frame.rim = theme.trim;
    frame.rimWidth = 7;
    frame.radius = 24;
    drawPanel(canvas, 6, 4, width - 12, height - 14, frame);
    {
        SavedState saved(cr);
        // The frame's rectangle moved in by its rim of 7: 6 + 7 = 13 and 4 + 7 = 11, with 14 taken
        // off width and height. The pattern therefore fills the face without touching the rim.
        roundedRect(cr, 13, 11, width - 26, height - 28, 18);
        // The clip lasts until the guard leaves this block. Without the block, the bulbs, window
        // and plate would be cut to the same shape.
        cairo_clip(cr);
        drawThemePattern(canvas, theme, 13, 11, width - 26, height - 28, 1.0);
    }
    drawBulbRow(canvas, 30, width - 30, 22, 22, 3.5, theme.bulb, Rgba{1, 1, 1, 1});
    constexpr double tile = 84.0;
    // Three tiles of 84 plus 16 make 268. The symbols start 5 pixels in and step by 87, so the
    // last one ends at 263 and the margins are equal.
    const double windowWidth = tile * 3 + 16;
    const double windowX = (width - windowWidth) / 2;
    const double windowY = 36;
    drawInset(canvas, windowX, windowY, windowWidth, tile + 12, 10, theme.reel.darker(0.3),
              theme.trim.light);
    const int kinds[] = {game::CONSTANT::OBJECT9, game::CONSTANT::WILD, game::CONSTANT::OBJECT1};
    for (int i = 0; i < 3; ++i) {
        drawSymbol(canvas, number, kinds[i], windowX + 5 + i * (tile + 3), windowY + 6, tile);
    }
    // The window ends at 36 + 96 = 132 and the plate starts at 144, 12 pixels lower. The plate
    // takes what remains, height - 170, so the picture has to be clearly taller than that.
    const double plateY = windowY + tile + 24;
    const double plateHeight = height - 14 - plateY - 12;
    PanelStyle plate;
    plate.top = theme.panel.lighter(0.1);
    plate.bottom = theme.deep;
    plate.rim = theme.trim;
    plate.rimWidth = 3;
    plate.radius = 14;
    plate.shadowOpacity = 0.4;
    drawPanel(canvas, 22, plateY, width - 44, plateHeight, plate);
    TextStyle name;
    name.size = 24;
    // The plate is width - 44 wide, so a long theme name still keeps 13 pixels free at each end.
    name.maxWidth = width - 70;
    name.letterSpacing = 1.0;
    name.top = theme.trim.light;
    name.bottom = theme.trim.mid;
    name.outline = Rgba{0, 0, 0, 0.8};
    name.outlineWidth = 2.0;
    name.glow = theme.glow.withAlpha(0.45);
    name.glowRadius = 6;
    drawText(canvas, theme.name, width / 2, plateY + plateHeight / 2, name);
}

// The drawing list holds functions that take only a canvas and a request, so each theme number
// gets its own small wrapper here.
void drawTheme1(Canvas& canvas, const DrawRequest&) {
    drawThemeCard(canvas, 1);
}
void drawTheme2(Canvas& canvas, const DrawRequest&) {
    drawThemeCard(canvas, 2);
}
void drawTheme3(Canvas& canvas, const DrawRequest&) {
    drawThemeCard(canvas, 3);
}

void drawLock(Canvas& canvas, const DrawRequest&) {
    cairo_t* cr = canvas.cr();
    const double s = canvas.width();
    const double bodyX = s * 0.18;
    const double bodyY = s * 0.42;
    const double bodyWidth = s * 0.64;
    const double bodyHeight = s * 0.46;
    // Strokes with whatever source is set on the target, so callers choose the colour first. Cairo
    // runs the arc from pi on to 2 pi, which with y pointing down is the upper half circle. The
    // legs reach 4 pixels into the body, and the body painted later hides their ends.
    const auto shackle = [&](cairo_t* target, double grow) {
        cairo_new_path(target);
        cairo_arc(target, s / 2, s * 0.38, s * 0.2, std::numbers::pi, 0);
        cairo_line_to(target, s * 0.7, bodyY + 4);
        cairo_move_to(target, s * 0.3, bodyY + 4);
        cairo_line_to(target, s * 0.3, s * 0.38);
        cairo_set_line_width(target, s * 0.11 + grow);
        cairo_stroke(target);
    };
    softShadow(
        canvas,
        [&](cairo_t* target) {
            shackle(target, 0);
            roundedRect(target, bodyX, bodyY, bodyWidth, bodyHeight, s * 0.08);
            cairo_fill(target);
        },
        3.0, 2.5, 0.65);
    {
        SavedState saved(cr);
        // A dark stroke 2.5 pixels wider goes under the steel one, leaving a 1.25 pixel outline
        // along each side. In the reverse order it would cover the steel.
        cairo_set_source_rgba(cr, 0.15, 0.15, 0.2, 1);
        shackle(cr, 2.5);
        Pattern steel = metalPattern(s * 0.28, 0, s * 0.72, 0, SILVER);
        cairo_set_source(cr, steel.get());
        shackle(cr, 0);
        // The shackle's stroke has already cleared the path, so this fill and outline take in the
        // body alone.
        roundedRect(cr, bodyX, bodyY, bodyWidth, bodyHeight, s * 0.08);
        Pattern gold =
            metalPattern(bodyX, bodyY, bodyX + bodyWidth * 0.4, bodyY + bodyHeight, GOLD);
        cairo_set_source(cr, gold.get());
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.35, 0.2, 0, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        const double keyX = s / 2;
        const double keyY = bodyY + bodyHeight * 0.42;
        cairo_arc(cr, keyX, keyY, s * 0.06, 0, TAU);
        cairo_move_to(cr, keyX - s * 0.03, keyY);
        cairo_line_to(cr, keyX - s * 0.045, keyY + s * 0.14);
        cairo_line_to(cr, keyX + s * 0.045, keyY + s * 0.14);
        cairo_line_to(cr, keyX + s * 0.03, keyY);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.0, 0.95);
        cairo_fill(cr);
    }
}

void drawConfirmPanel(Canvas& canvas, const DrawRequest&) {
    drawDialog(canvas, "Quit the game?", Rgba::hex(0xB0182A), true);
}

void drawBonusPopup(Canvas& canvas, const DrawRequest&) {
    drawDialog(canvas, "BONUS!", Rgba::hex(0xE08A00), true);
    // Coins in the lower corners, clear of the ribbon and of the buttons in the middle.
    drawEmoji(canvas, "🪙", 64, canvas.height() - 58.0, 50, 0.6);
    drawEmoji(canvas, "💰", canvas.width() - 64.0, canvas.height() - 60.0, 54, 0.6);
}

}  // namespace

// The only function here visible to other files; the drawings above are reached through this
// table, which pairs a picture's name with the function that paints it.
DrawingList menuDrawings() {
    return {
        {"MainMenu/background", drawLobby},
        {"MainMenu/background_above", drawLobbyAbove},
        {"MainMenu/background_below", drawLobbyBelow},
        {"MainMenu/logo", drawLogo},
        {"MainMenu/play", drawPlay},
        {"MainMenu/sound_on", drawSoundOn},
        {"MainMenu/sound_off", drawSoundOff},
        {"MainMenu/video", drawVideo},
        {"MainMenu/theme_1", drawTheme1},
        {"MainMenu/theme_2", drawTheme2},
        {"MainMenu/theme_3", drawTheme3},
        {"MainMenu/lock", drawLock},
        {"MainMenu/confirm_panel", drawConfirmPanel},
        {"MainMenu/bonus_popup", drawBonusPopup},
    };
}

}  // namespace baker
