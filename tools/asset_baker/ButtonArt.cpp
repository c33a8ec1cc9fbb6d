// Buttons: the machine screen's themed controls and the shared dialogue buttons.

#include <string_view>

#include "ButtonKit.h"
#include "Drawings.h"
#include "Text.h"
#include "Theme.h"

namespace baker {
namespace {

constexpr Rgba STOP_RED = Rgba::hex(0xD81E2A);
constexpr Rgba GO_GREEN = Rgba::hex(0x1FA34A);
constexpr Rgba CANCEL_RED = Rgba::hex(0xC8202A);
constexpr Rgba CONTINUE_ORANGE = Rgba::hex(0xF08A00);
// Shared by the info button and by next and previous, so a change here recolours all three.
constexpr Rgba PAGE_BLUE = Rgba::hex(0x1E7AD8);
constexpr Rgba DOUBLE_GOLD = Rgba::hex(0xF0A400);

// Builds a look from the caller's body colour, with the theme's trim as the rim. Without a halo
// the glow is fully transparent, and paintButton skips its glow pass when that alpha is 0; with
// one, the theme's glow colour is used at alpha 0.55.
ButtonLook themed(const DrawRequest& request, Rgba body, bool halo = false) {
    const ThemeLook& theme = themeLook(request.theme);
    return {body, theme.trim, halo ? theme.glow.withAlpha(0.55) : Rgba{0, 0, 0, 0}};
}

Rgba edgeOf(Rgba body) {
    return body.darker(0.7);
}

// The centre of the face of a round button, a little above the canvas centre (the shadow
// takes the bottom margin).
double faceCentreY(const Canvas& canvas) {
    // At a height of 200 this gives 94, while drawRoundButton centres its circle at 95.8, so
    // captions and icons sit slightly above the circle's middle. Keep the two in step when either
    // margin changes.
    return canvas.height() / 2.0 - canvas.height() * 0.03;
}
double pillCentreY(const Canvas& canvas) {
    // At a height of 100 this gives 46; the pill itself spans about 4.9 to 91.6, with its middle
    // near 48.3.
    return canvas.height() / 2.0 - canvas.height() * 0.04;
}

void roundWithCaption(Canvas& canvas, const ButtonLook& look, std::string_view caption,
                      double size) {
    drawRoundButton(canvas, look);
    // The circle is sized from the height but this limit from the width, so they agree on a square
    // canvas: at 200 by 200 the caption may take 136 pixels, and the face inside the rim is about
    // 157 across.
    drawCaption(canvas, caption, canvas.width() / 2.0, faceCentreY(canvas), size,
                canvas.width() * 0.68, edgeOf(look.body));
}

void roundWithIcon(Canvas& canvas, const ButtonLook& look, Icon icon, double scale) {
    drawRoundButton(canvas, look);
    drawIcon(canvas, icon, canvas.width() / 2.0, faceCentreY(canvas), canvas.height() * scale,
             edgeOf(look.body));
}

void pillWithCaption(Canvas& canvas, const ButtonLook& look, std::string_view caption) {
    drawPillButton(canvas, look);
    const double size = canvas.height() * 0.42;
    // The limit leaves 0.45 of the height free at each end for the rounded caps: a 400 by 100
    // canvas gives 400 - 90 = 310 pixels. The canvas must be wider than 0.9 of its height, or the
    // limit is no longer positive.
    drawCaption(canvas, caption, canvas.width() / 2.0, pillCentreY(canvas), size,
                canvas.width() - canvas.height() * 0.9, edgeOf(look.body));
}

void drawSpin(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    roundWithCaption(canvas, themed(request, theme.action, true), "SPIN", canvas.height() * 0.26);
}

void drawStop(Canvas& canvas, const DrawRequest& request) {
    // The body is the same red in every theme; the rim and halo still follow the theme.
    roundWithCaption(canvas, themed(request, STOP_RED, true), "STOP", canvas.height() * 0.26);
}

void drawAutoSpin(Canvas& canvas, const DrawRequest& request) {
    pillWithCaption(canvas, themed(request, themeLook(request.theme).secondary), "AUTO");
}

void drawPlus(Canvas& canvas, const DrawRequest& request) {
    roundWithIcon(canvas, themed(request, themeLook(request.theme).secondary), Icon::Plus, 0.4);
}

void drawMinus(Canvas& canvas, const DrawRequest& request) {
    roundWithIcon(canvas, themed(request, themeLook(request.theme).secondary), Icon::Minus, 0.4);
}

void drawInfo(Canvas& canvas, const DrawRequest& request) {
    const ButtonLook look = themed(request, PAGE_BLUE);
    drawRoundButton(canvas, look);
    // Styled here because drawCaption offers no way to choose the family. No width limit is set
    // for the single letter, and the top colour stays at TextStyle's default.
    TextStyle style;
    style.family = SERIF;
    style.size = canvas.height() * 0.5;
    style.bottom = Rgba::hex(0xE4E8F0);
    style.outline = edgeOf(look.body);
    style.outlineWidth = 2.5;
    style.shadow = Rgba{0, 0, 0, 0.6};
    drawText(canvas, "i", canvas.width() / 2.0, faceCentreY(canvas), style);
}

void drawDoubleUp(Canvas& canvas, const DrawRequest& request) {
    pillWithCaption(canvas, themed(request, DOUBLE_GOLD, true), "DOUBLE UP");
}

void drawBack(Canvas& canvas, const DrawRequest& request) {
    roundWithIcon(canvas, themed(request, themeLook(request.theme).secondary), Icon::Back, 0.48);
}

// Beside info and back in the top bar, in the back button's colours.
void drawHistory(Canvas& canvas, const DrawRequest& request) {
    roundWithIcon(canvas, themed(request, themeLook(request.theme).secondary), Icon::History, 0.5);
}

// Gives the count pills one look. Another count needs a wrapper with the plain drawing signature,
// since the list entries carry no count, and a line in themedButtonDrawings.
void drawAutoCount(Canvas& canvas, const DrawRequest& request, std::string_view count) {
    const ThemeLook& theme = themeLook(request.theme);
    pillWithCaption(canvas, themed(request, theme.light.darker(0.2)), count);
}

void drawAuto5(Canvas& canvas, const DrawRequest& request) {
    drawAutoCount(canvas, request, "5");
}
void drawAuto10(Canvas& canvas, const DrawRequest& request) {
    drawAutoCount(canvas, request, "10");
}
void drawAuto20(Canvas& canvas, const DrawRequest& request) {
    drawAutoCount(canvas, request, "20");
}
void drawAuto30(Canvas& canvas, const DrawRequest& request) {
    drawAutoCount(canvas, request, "30");
}
void drawAuto50(Canvas& canvas, const DrawRequest& request) {
    drawAutoCount(canvas, request, "50");
}

// The request is ignored, so the theme has no effect. Only the body colour is given, which leaves
// rim and glow at ButtonLook's defaults; the dialogue buttons below do the same.
void drawOk(Canvas& canvas, const DrawRequest&) {
    pillWithCaption(canvas, {GO_GREEN}, "OK");
}
void drawCancel(Canvas& canvas, const DrawRequest&) {
    pillWithCaption(canvas, {CANCEL_RED}, "CANCEL");
}
void drawClose(Canvas& canvas, const DrawRequest&) {
    roundWithIcon(canvas, {CANCEL_RED}, Icon::Cross, 0.42);
}
void drawContinue(Canvas& canvas, const DrawRequest&) {
    pillWithCaption(canvas, {CONTINUE_ORANGE}, "CONTINUE");
}
void drawNext(Canvas& canvas, const DrawRequest&) {
    roundWithIcon(canvas, {PAGE_BLUE}, Icon::Next, 0.4);
}
void drawPrevious(Canvas& canvas, const DrawRequest&) {
    roundWithIcon(canvas, {PAGE_BLUE}, Icon::Previous, 0.4);
}

}  // namespace

// The line and bet controls share drawPlus and drawMinus, so editing either function changes both
// pairs.
DrawingList themedButtonDrawings() {
    return {
        {"spin", drawSpin},       {"stop", drawStop},        {"auto_spin", drawAutoSpin},
        {"line_plus", drawPlus},  {"line_minus", drawMinus}, {"bet_plus", drawPlus},
        {"bet_minus", drawMinus}, {"info", drawInfo},        {"double_up", drawDoubleUp},
        {"back", drawBack},       {"history", drawHistory},  {"auto_5", drawAuto5},
        {"auto_10", drawAuto10},  {"auto_20", drawAuto20},   {"auto_30", drawAuto30},
        {"auto_50", drawAuto50},
    };
}

DrawingList uiButtonDrawings() {
    return {
        {"Common/UI/button_ok", drawOk},       {"Common/UI/button_cancel", drawCancel},
        {"Common/UI/button_close", drawClose}, {"Common/UI/button_continue", drawContinue},
        {"Common/UI/button_next", drawNext},   {"Common/UI/button_prev", drawPrevious},
    };
}

}  // namespace baker
