// The pick-the-card bonus: the card back and the faces, each naming the multiple of the bet
// it pays. The board behind them is the bonus games' shared one.

#include <string>

#include "Banner.h"
#include "CardKit.h"
#include "Drawings.h"
#include "Shapes.h"
#include "Text.h"
#include "Theme.h"

namespace baker {
namespace {

constexpr int kTopFactor = 15;  // face 0; face k pays k + 1 times the bet

void drawBack(Canvas& canvas, const DrawRequest& request) {
    drawCardBack(canvas, themeLook(request.theme));
}

template <int Face>
void drawFace(Canvas& canvas, const DrawRequest& request) {
    const ThemeLook& theme = themeLook(request.theme);
    drawCardFace(canvas, theme);
    const double w = canvas.width();
    const double h = canvas.height();
    const int factor = Face == 0 ? kTopFactor : Face + 1;
    if (Face == 0) {
        // The top prize shines: rays behind a star.
        SavedState saved(canvas.cr());
        cardPath(canvas, canvas.cr());
        cairo_clip(canvas.cr());
        drawRays(canvas, w / 2, h * 0.33, h * 0.55, 16, theme.glow.withAlpha(0.35));
        drawEmoji(canvas, "⭐", w / 2, h * 0.3, w * 0.42);
    } else {
        drawEmoji(canvas, theme.emblem, w / 2, h * 0.3, w * 0.36);
    }
    drawHeadline(canvas, "x" + std::to_string(factor), w / 2, h * 0.62, w * 0.34, w * 0.8,
                 theme.glow, Face == 0 ? Rgba::hex(0xFFF3A0) : theme.trim.light.lighter(0.3),
                 Face == 0 ? Rgba::hex(0xE08A00) : theme.trim.mid);
    TextStyle caption;
    caption.size = w * 0.09;
    caption.top = theme.trim.dark;
    caption.bottom = theme.trim.dark.darker(0.3);
    caption.letterSpacing = 2;
    drawText(canvas, "YOUR BET", w / 2, h * 0.82, caption);
}

}  // namespace

DrawingList pickTheCardDrawings() {
    return {
        {"card_back", drawBack}, {"face_0", drawFace<0>}, {"face_1", drawFace<1>},
        {"face_2", drawFace<2>}, {"face_3", drawFace<3>}, {"face_4", drawFace<4>},
        {"face_5", drawFace<5>},
    };
}

}  // namespace baker
