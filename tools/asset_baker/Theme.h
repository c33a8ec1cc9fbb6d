#pragma once

#include <array>
#include <string_view>

#include "Colour.h"
#include "Shapes.h"
#include "game/state/CONSTANT.h"

namespace baker {

// How a symbol's motif is drawn on its tile.
enum class Motif {
    Emoji,    // a colour emoji
    Seven,    // a big lucky seven in the font
    Bar,      // the classic black-and-gold BAR plate
    Neon,     // a font glyph lit like a neon tube
    Special,  // WILD, SCATTER, BONUS: a word on a glowing burst, with an emoji above it
};

struct SymbolLook {
    std::string_view glyph;  // emoji or text of the motif
    Motif motif;
    Rgba tileTop;
    Rgba tileBottom;
    Rgba ink;  // letter or neon colour where the motif is drawn in a font
};

// Everything that makes one theme look like itself.
struct ThemeLook {
    int number;
    std::string_view name;    // shown on the theme's menu card
    std::string_view emblem;  // emoji on crests and side panels
    Rgba deep;                // darkest background tone
    Rgba base;                // main body colour of the cabinet
    Rgba panel;               // inset panels
    Rgba light;               // lit accents on the body
    Metal trim;               // rims and rails
    Rgba glow;                // neon and halo colour
    Rgba bulb;                // marquee lights
    Rgba reel;                // reel strip colour
    Rgba action;              // spin and main action buttons
    Rgba secondary;           // smaller buttons
    std::array<SymbolLook, game::CONSTANT::OBJECT_KIND_COUNT> symbols;  // by symbol kind
};

// theme: 1, 2 or 3.
const ThemeLook& themeLook(int theme);

}  // namespace baker
