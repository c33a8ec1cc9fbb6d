/*
 * Holds the look of three themes as compile-time tables and hands one out by number. themeLook
 * picks a table and returns a reference to it; the tables have static storage, so nothing is
 * copied and the reference stays valid until the program ends. Values are matched to ThemeLook's
 * members by position alone, so swapping two Rgba members in the struct would swap colours here
 * without a compile error. A row's place in the symbol list is its symbol kind, so moving a row
 * changes which kind gets that picture.
 */
#include "Theme.h"

#include <stdexcept>
#include <string>

namespace baker {
namespace {

// Passes only the colour, so the optional second argument of Rgba::hex keeps its default
// throughout the tables. It has to stay constexpr, because the constexpr tables below call it in
// their initialisers.
constexpr Rgba hex(std::uint32_t rgb) {
    return Rgba::hex(rgb);
}

// Classic fruit machine: wine-red cabinet, gold trim, ivory reels.
constexpr ThemeLook CLASSIC{
    1,
    "CLASSIC FRUITS",
    "🍒",
    hex(0x1E0306),
    hex(0x7E0D18),
    hex(0x430810),
    hex(0xD23A3A),
    GOLD,
    hex(0xFFC93C),
    hex(0xFFE27A),
    hex(0xF5E9D0),
    hex(0x1E9E4A),
    hex(0xE0A21C),
    {{
        {"🍒", Motif::Emoji, hex(0x8E1A2A), hex(0x3C0710), {}},
        {"🍋", Motif::Emoji, hex(0x7B2A8E), hex(0x2E0B3A), {}},
        {"🍊", Motif::Emoji, hex(0x1F5FA8), hex(0x0A2148), {}},
        {"🍇", Motif::Emoji, hex(0x2E8A4A), hex(0x0D3318), {}},
        {"🍉", Motif::Emoji, hex(0x2A2F8E), hex(0x0B0E3A), {}},
        {"🔔", Motif::Emoji, hex(0xA83A14), hex(0x451204), {}},
        {"🍀", Motif::Emoji, hex(0x9C1E5E), hex(0x3E0724), {}},
        {"BAR", Motif::Bar, hex(0x3A3A44), hex(0x0C0C10), hex(0xFFD34D)},
        {"7", Motif::Seven, hex(0x2A2A8C), hex(0x08082E), hex(0xFF2A2A)},
        {"🃏", Motif::Special, hex(0xB4169C), hex(0x43063A), hex(0xFFD34D)},
        {"💰", Motif::Special, hex(0x1B4FD8), hex(0x08164E), hex(0xFFFFFF)},
        {"🎁", Motif::Special, hex(0x15A04A), hex(0x063818), hex(0xFFE070)},
    }},
};

// Ocean treasure: deep navy and teal, pearl-silver trim, sea creatures.
constexpr ThemeLook OCEAN{
    2,
    "OCEAN TREASURE",
    "🐚",
    hex(0x010F1E),
    hex(0x064A6E),
    hex(0x03263E),
    hex(0x1AA3C4),
    Metal{hex(0xFFFFFF), hex(0x9ED6E0), hex(0x24566A)},
    hex(0x3FE0FF),
    hex(0xB6F6FF),
    hex(0x0C3A58),
    hex(0xFF8A1E),
    hex(0x1FB8A0),
    {{
        {"🐚", Motif::Emoji, hex(0x1C7A8C), hex(0x07303A), {}},
        {"🐠", Motif::Emoji, hex(0x2860A8), hex(0x0A2246), {}},
        {"🦀", Motif::Emoji, hex(0x148C74), hex(0x05362C), {}},
        {"🐙", Motif::Emoji, hex(0x3A4AA0), hex(0x111844), {}},
        {"🐢", Motif::Emoji, hex(0x1468A0), hex(0x042848), {}},
        {"🐬", Motif::Emoji, hex(0x0E8C9C), hex(0x03343C), {}},
        {"⚓", Motif::Emoji, hex(0x2C5C8C), hex(0x0C2038), {}},
        {"🔱", Motif::Emoji, hex(0x0A5A78), hex(0x021E2C), {}},
        {"👑", Motif::Emoji, hex(0x1E3C9C), hex(0x060F3A), {}},
        {"🌊", Motif::Special, hex(0x0FB0B8), hex(0x034048), hex(0xFFE070)},
        {"🌟", Motif::Special, hex(0x7A3AD8), hex(0x220A4E), hex(0xFFFFFF)},
        {"🏴‍☠️", Motif::Special, hex(0xE0781A), hex(0x5A2404), hex(0xFFF2B0)},
    }},
};

// Neon nights: violet-black cabinet, chrome-violet trim, neon suits and gems.
constexpr ThemeLook NEON{
    3,
    "NEON NIGHTS",
    "💎",
    hex(0x07020F),
    hex(0x2A0B4A),
    hex(0x16052A),
    hex(0x7A2AD0),
    Metal{hex(0xFFE8FF), hex(0xC07CF0), hex(0x3A0E5E)},
    hex(0xFF3CF0),
    hex(0xFF70F6),
    hex(0x150828),
    hex(0xFF2A8A),
    hex(0x1EC8F0),
    {{
        {"♥", Motif::Neon, hex(0x2A0A3A), hex(0x0A0212), hex(0xFF3C8C)},
        {"♦", Motif::Neon, hex(0x0A1E3A), hex(0x020812), hex(0x2AD8FF)},
        {"♣", Motif::Neon, hex(0x0A2E1E), hex(0x020E08), hex(0x3CFF8A)},
        {"♠", Motif::Neon, hex(0x2A1E06), hex(0x0E0902), hex(0xFFD23C)},
        {"🎲", Motif::Emoji, hex(0x5A1A8C), hex(0x1C0630), {}},
        {"🍸", Motif::Emoji, hex(0x14508C), hex(0x061A30), {}},
        {"🔮", Motif::Emoji, hex(0x8C1A6A), hex(0x300624), {}},
        {"💍", Motif::Emoji, hex(0x3A2A9C), hex(0x100A36), {}},
        {"💎", Motif::Emoji, hex(0x1A6A9C), hex(0x062236), {}},
        {"⚡", Motif::Special, hex(0xE0189C), hex(0x4C0434), hex(0xFFF0FF)},
        {"🌙", Motif::Special, hex(0x2A3AE0), hex(0x0A0E4C), hex(0xC8F8FF)},
        {"🎰", Motif::Special, hex(0x18B4C8), hex(0x043C46), hex(0xFFE070)},
    }},
};

}  // namespace

// The case labels must agree with the number that opens each table, as nothing checks one against
// the other. A new theme needs both a table and a case here.
const ThemeLook& themeLook(int theme) {
    switch (theme) {
        case 1:
            return CLASSIC;
        case 2:
            return OCEAN;
        case 3:
            return NEON;
        default:
            // Other numbers, 0 and negatives included, throw instead of falling back to some
            // theme. Thrown during a bake, it reaches the catch in main, which prints the message
            // and ends with status 1; themeLook(4) says "no theme 4".
            throw std::out_of_range("no theme " + std::to_string(theme));
    }
}

}  // namespace baker
