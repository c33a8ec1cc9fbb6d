#pragma once

#include <pango/pangocairo.h>

#include <string_view>

#include "Canvas.h"
#include "Colour.h"

namespace baker {

inline constexpr std::string_view SANS = "DejaVu Sans";
inline constexpr std::string_view SERIF = "DejaVu Serif";
inline constexpr std::string_view EMOJI = "Noto Color Emoji";

// How a caption is drawn: a vertical gradient over the letters, then optional outline, drop
// shadow and glow. Sizes are in pixels.
struct TextStyle {
    std::string_view family = SANS;
    bool bold = true;
    double slant = 0.0;  // horizontal shear of the letters (0.2 leans them right)
    double size = 24.0;
    Rgba top{1, 1, 1, 1};
    Rgba bottom{1, 1, 1, 1};
    Rgba outline{0, 0, 0, 0};
    double outlineWidth = 0.0;
    Rgba shadow{0, 0, 0, 0};
    double shadowBlur = 3.0;
    double shadowDy = 2.0;
    Rgba glow{0, 0, 0, 0};
    double glowRadius = 8.0;
    double letterSpacing = 0.0;
    double maxWidth = 0.0;  // shrinks the size until the text fits; 0 = no limit
    double align = 0.0;     // where x is on the ink: -1 its left edge, 0 its centre, 1 its right
};

// Draws one line of text with its ink centred vertically on cy and placed on cx as the
// style's alignment says.
void drawText(Canvas& canvas, std::string_view text, double cx, double cy, const TextStyle& style);

// Ink width of one line of text at the style's size.
double measureText(Canvas& canvas, std::string_view text, const TextStyle& style);

// Draws one colour emoji with its ink centred on (cx, cy), `size` pixels tall, with a soft
// shadow under it when `shadowOpacity` is above 0.
void drawEmoji(Canvas& canvas, std::string_view emoji, double cx, double cy, double size,
               double shadowOpacity = 0.45);

struct ParagraphStyle {
    double size = 20.0;
    Rgba colour{1, 1, 1, 1};
    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    double lineSpacing = 1.15;  // multiple of the font's line height
    Rgba shadow{0, 0, 0, 0.6};
};

// Draws wrapped text with pango markup (<b>, <span foreground=...>) from its top-left corner
// and returns the height it took.
double drawParagraph(Canvas& canvas, std::string_view markup, double x, double y, double width,
                     const ParagraphStyle& style);

// Stops the bake with a clear message when a font family the pictures rely on is missing, so
// nobody ships pictures drawn in a fallback font.
void requireFonts();

}  // namespace baker
