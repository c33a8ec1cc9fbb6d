#pragma once

// Every picture and sound the scenes load, by resource path (no extension), with the pixel
// size the picture is drawn at. The asset baker draws exactly this list and the scene builders
// name nothing else, so the two can never drift apart.
//
// World scale: one scene unit is PIXELS_PER_UNIT pixels of a picture; the camera shows
// WORLD_HEIGHT units vertically, so at the 1280x720 design size a picture shows 1:1.
// Themed paths are written with "Theme{n}/" and exist for n = 1, 2, 3.

#include <array>
#include <string_view>

#include "game/state/CONSTANT.h"

namespace game::assets {

inline constexpr float PIXELS_PER_UNIT = 50.0f;
inline constexpr int DESIGN_WIDTH = 1280;
inline constexpr int DESIGN_HEIGHT = 720;
inline constexpr float WORLD_HEIGHT = static_cast<float>(DESIGN_HEIGHT) / PIXELS_PER_UNIT;
// The smallest window every screen is laid out for (4:3, the narrowest shape the wall behind
// the machine is drawn for at this size); the window refuses to shrink below it.
inline constexpr int SMALLEST_WINDOW_WIDTH = 800;
inline constexpr int SMALLEST_WINDOW_HEIGHT = 600;
// Backgrounds are drawn this wide, centred on the design area, so that wide phone shapes (up
// to 25:9) see more of the room around the machine instead of black edges.
inline constexpr int WIDE_WIDTH = 2000;
// The wall beside the machine on such screens, a strip each side. Apart, the strips lie off a
// design-shaped screen and cost nothing to draw there.
inline constexpr int SURROUND_WIDTH = (WIDE_WIDTH - DESIGN_WIDTH) / 2;
// Screens narrower than the design show more height instead (the camera keeps the design's
// width): strips this tall above and below the design area cover shapes down to 1:1.
inline constexpr int TALL_STRIP_HEIGHT = (DESIGN_WIDTH - DESIGN_HEIGHT) / 2;

struct Picture {
    std::string_view path;  // "{n}" stands for the theme number
    int width;
    int height;
};

// The reel window inside the machine frame, in design pixels from the top-left corner.
// Symbols outside it are hidden by the opaque frame around it.
inline constexpr int REEL_WINDOW_LEFT = 262;
inline constexpr int REEL_WINDOW_TOP = 142;
inline constexpr int REEL_WINDOW_RIGHT = 1018;
inline constexpr int REEL_WINDOW_BOTTOM = 548;
inline constexpr int SYMBOL_SIZE = 130;  // the symbol pictures are square

// Symbol names of the reel templates, in symbol-kind order (0..11).
inline constexpr std::array<std::string_view, CONSTANT::OBJECT_KIND_COUNT> SYMBOL_NAMES{
    "Object1", "Object2", "Object3", "Object4", "Object5", "Object6",
    "Object7", "Object8", "Object9", "Wild",    "Scatter", "Bonus"};

// Button sprite names under "Theme{n}/Buttons/" (the machine screen re-skins them by name).
inline constexpr std::array<Picture, 16> THEMED_BUTTONS{{
    {"spin", 150, 150},
    {"stop", 150, 150},
    {"auto_spin", 130, 64},
    {"line_plus", 60, 60},
    {"line_minus", 60, 60},
    {"bet_plus", 60, 60},
    {"bet_minus", 60, 60},
    {"info", 72, 72},
    {"double_up", 170, 64},
    {"back", 72, 72},
    {"history", 72, 72},
    {"auto_5", 130, 52},
    {"auto_10", 130, 52},
    {"auto_20", 130, 52},
    {"auto_30", 130, 52},
    {"auto_50", 130, 52},
}};

// The history panel, in design pixels. Its background shows HISTORY_ROWS rows, the first
// HISTORY_ROWS_TOP pixels down, HISTORY_ROW_GAP apart, and under them the plate where the page
// number is written.
inline constexpr int HISTORY_PANEL_WIDTH = 1040;
inline constexpr int HISTORY_PANEL_HEIGHT = 620;
inline constexpr int HISTORY_ROWS = 3;
inline constexpr int HISTORY_ROWS_TOP = 90;
inline constexpr int HISTORY_ROW_GAP = 12;
inline constexpr int HISTORY_ROW_WIDTH = 960;
inline constexpr int HISTORY_ROW_HEIGHT = 146;
inline constexpr int HISTORY_ROWS_BOTTOM =
    HISTORY_ROWS_TOP + HISTORY_ROWS * HISTORY_ROW_HEIGHT + (HISTORY_ROWS - 1) * HISTORY_ROW_GAP;
inline constexpr int HISTORY_PAGE_PLATE_CENTRE = HISTORY_ROWS_BOTTOM + 32;
// A row: the spin's grid drawn at a third of the reel window's size at its left end, from the
// row's top-left corner, and its texts to the right.
inline constexpr int HISTORY_GRID_DIVISOR = 3;
inline constexpr int HISTORY_GRID_LEFT = 12;
inline constexpr int HISTORY_GRID_WIDTH =
    (REEL_WINDOW_RIGHT - REEL_WINDOW_LEFT) / HISTORY_GRID_DIVISOR;
inline constexpr int HISTORY_GRID_HEIGHT = 136;    // a third of the window, rounded up
inline constexpr int HISTORY_TEXT_LEFT = 284;      // the heading line and the stake column
inline constexpr int HISTORY_OUTCOME_LEFT = 624;   // the outcome column
inline constexpr int HISTORY_HEADING_BOTTOM = 40;  // the heading line lies above this

// Other themed pictures, relative to "Theme{n}/".
inline constexpr std::array<Picture, 17> THEMED_PICTURES{{
    {"surround_left", SURROUND_WIDTH, 720},   // the wall beside the machine, outer edge at x 0
    {"surround_right", SURROUND_WIDTH, 720},  // its mirror image for the right side
    {"wall_above", WIDE_WIDTH, TALL_STRIP_HEIGHT},  // the wall above the machine
    {"wall_below", WIDE_WIDTH, TALL_STRIP_HEIGHT},  // and below it
    {"machine", 1280, 720},                         // frame over the reels, transparent reel window
    {"reel_bg", 756, 406},                          // behind the symbols, fills the reel window
    {"bottom_bg", WIDE_WIDTH, 150},  // bottom control bar, its cells in the middle 1280
    {"auto_menu", 150, 300},         // panel behind the automatic-spin options
    {"Instructions/background", 1040, 620},
    {"Instructions/page1", 960, 470},       // how to play
    {"Instructions/page2", 960, 470},       // pay table, from the game's payout table
    {"Instructions/page3", 960, 470},       // the twenty paylines, from the game's payline table
    {"Instructions/odds", 960, 470},        // return and chances, computed from the rules
    {"Instructions/instruction", 380, 64},  // heading of every page but the last
    {"Instructions/ways_to_win_lable", 380, 64},  // heading of the last page
    // The history panel, its heading drawn in.
    {"History/background", HISTORY_PANEL_WIDTH, HISTORY_PANEL_HEIGHT},
    {"History/row", HISTORY_ROW_WIDTH, HISTORY_ROW_HEIGHT},  // one spin on a page of the history
}};

// The egg-pick, odd-or-even and number spin bonus games, relative to "Theme{n}/Bonus/".
inline constexpr std::array<Picture, 13> BONUS_GAME_PICTURES{{
    {"board", 1100, 620},    // behind each of these games; the heading is written over it
    {"bonus_box", 300, 70},  // where the bonus so far is written
    {"egg_closed", 120, 150},
    {"egg_cracking", 120, 150},    // the egg the player has just picked
    {"egg_open", 120, 150},        // its number is written over the lower half
    {"number_display", 300, 210},  // behind the rolling number of odd-or-even
    {"button_odd", 240, 96},
    {"button_even", 240, 96},
    {"number_tile", 72, 100},  // a number spin tile; its digit is written over it
    // Over the tiles: an opaque frame round a window of exactly the three slots (240 x 110 in
    // the middle), so tiles scrolling in and out are hidden outside them.
    {"tile_window", 440, 150},
    {"ladder_plate", 220, 38},  // one rung of the prize ladder; dimmed until reached
    {"button_higher", 200, 84},
    {"button_lower", 200, 84},
}};

// The double-up card game, relative to "Theme{n}/DoubleUp/". Faces 0 and 2 are black (spades,
// clubs), 1 and 3 red (hearts, diamonds); the face buttons show the same suits in that order.
inline constexpr int DOUBLE_UP_CARD_WIDTH = 200;
inline constexpr int DOUBLE_UP_CARD_HEIGHT = 290;
inline constexpr std::array<Picture, 15> DOUBLE_UP_PICTURES{{
    {"table", WIDE_WIDTH, 720},  // the felt, its title and the places of the deck and the pile
    {"card_back", DOUBLE_UP_CARD_WIDTH, DOUBLE_UP_CARD_HEIGHT},
    {"card_0", DOUBLE_UP_CARD_WIDTH, DOUBLE_UP_CARD_HEIGHT},
    {"card_1", DOUBLE_UP_CARD_WIDTH, DOUBLE_UP_CARD_HEIGHT},
    {"card_2", DOUBLE_UP_CARD_WIDTH, DOUBLE_UP_CARD_HEIGHT},
    {"card_3", DOUBLE_UP_CARD_WIDTH, DOUBLE_UP_CARD_HEIGHT},
    {"stake_plate", 380, 110},  // "AT STAKE" over the amount
    {"button_black", 210, 100},
    {"button_red", 210, 100},
    {"button_face_0", 130, 100},
    {"button_face_1", 130, 100},
    {"button_face_2", 130, 100},
    {"button_face_3", 130, 100},
    {"button_collect", 200, 70},
    {"result", 660, 380},  // the result popup
}};

// The pick-the-card bonus, relative to "Theme{n}/PickTheCard/": the card back and the faces a
// picked card turns to (face 0 pays 15 times the bet, face k pays k + 1 times).
inline constexpr int PICK_THE_CARD_WIDTH = 170;
inline constexpr int PICK_THE_CARD_HEIGHT = 250;
inline constexpr int PICK_THE_CARD_FACES = 6;
inline constexpr std::array<Picture, 1 + PICK_THE_CARD_FACES> PICK_THE_CARD_PICTURES{{
    {"card_back", PICK_THE_CARD_WIDTH, PICK_THE_CARD_HEIGHT},
    {"face_0", PICK_THE_CARD_WIDTH, PICK_THE_CARD_HEIGHT},
    {"face_1", PICK_THE_CARD_WIDTH, PICK_THE_CARD_HEIGHT},
    {"face_2", PICK_THE_CARD_WIDTH, PICK_THE_CARD_HEIGHT},
    {"face_3", PICK_THE_CARD_WIDTH, PICK_THE_CARD_HEIGHT},
    {"face_4", PICK_THE_CARD_WIDTH, PICK_THE_CARD_HEIGHT},
    {"face_5", PICK_THE_CARD_WIDTH, PICK_THE_CARD_HEIGHT},
}};

// Pictures shared by all themes.
inline constexpr std::array<Picture, 31> COMMON_PICTURES{{
    // Payline k (1..20) drawn over the reel window, the exact path the payline pays.
    {"Common/Lines/line_{k}", 756, 406},
    // The same over a grid of the history panel.
    {"Common/History/line_{k}", HISTORY_GRID_WIDTH, HISTORY_GRID_HEIGHT},
    {"Common/Popups/free_spins", 620, 340},  // popup 0: free spins awarded
    {"Common/Popups/bonus", 620, 340},       // popup 1: bonus game
    {"Common/Popups/win_mega", 620, 340},    // popup 2: over 200 x bet
    {"Common/Popups/win_super", 620, 340},   // popup 3: 101..200 x bet
    {"Common/Popups/win_big", 620, 340},     // popup 4: 51..100 x bet
    {"Common/Popups/win_nice", 620, 340},    // popup 5: 31..50 x bet
    {"Common/Popups/free_spin_result", 660, 380},
    {"Common/Popups/bonus_win", 660, 380},
    {"Common/Popups/level_up", 660, 360},
    {"Common/Popups/message", 660, 360},
    {"Common/Popups/dim", 64, 64},  // translucent black, stretched over the screen
    {"Common/Effects/coin", 40, 40},
    {"Common/Effects/sparkle", 28, 28},
    {"Common/Bar/progress_bg", 320, 30},
    {"Common/Bar/progress_fill", 312, 22},  // scaled horizontally from its left edge
    {"Common/Bar/progress_glow", 320, 30},
    {"Common/UI/button_ok", 190, 70},
    {"Common/UI/button_cancel", 190, 70},
    {"Common/UI/button_close", 70, 70},
    {"Common/UI/button_continue", 230, 70},
    {"Common/UI/button_next", 80, 80},
    {"Common/UI/button_prev", 80, 80},
    {"Common/UI/label_box", 200, 60},
    {"Common/UI/label_box_wide", 300, 60},
    {"Common/UI/level_badge", 190, 60},
    {"Common/UI/text_panel", 640, 90},
    {"Common/UI/transition_left", 640, 720},  // scene transition halves
    {"Common/UI/transition_right", 640, 720},
    {"Common/UI/white", 8, 8},  // plain white, tinted and stretched where a flat area is needed
}};

// The main menu scene's pictures.
inline constexpr std::array<Picture, 14> MENU_PICTURES{{
    {"MainMenu/background", WIDE_WIDTH, 720},
    {"MainMenu/background_above", WIDE_WIDTH, TALL_STRIP_HEIGHT},
    {"MainMenu/background_below", WIDE_WIDTH, TALL_STRIP_HEIGHT},
    {"MainMenu/logo", 720, 220},
    {"MainMenu/play", 320, 120},
    {"MainMenu/sound_on", 96, 96},
    {"MainMenu/sound_off", 96, 96},
    {"MainMenu/video", 260, 96},  // rewarded video: "+2000"
    {"MainMenu/theme_1", 320, 230},
    {"MainMenu/theme_2", 320, 230},
    {"MainMenu/theme_3", 320, 230},
    {"MainMenu/lock", 72, 72},
    {"MainMenu/confirm_panel", 620, 360},
    {"MainMenu/bonus_popup", 620, 360},
}};

// Sounds under "Sounds/" (Ogg Vorbis). Music loops; effects play once.
inline constexpr std::array<std::string_view, 10> MUSIC{
    "Sounds/music_main",      "Sounds/music_theme_select", "Sounds/music_instruction",
    "Sounds/music_double_up", "Sounds/music_game_1",       "Sounds/music_game_2",
    "Sounds/music_game_3",    "Sounds/music_bonus_1",      "Sounds/music_bonus_2",
    "Sounds/music_bonus_3"};
inline constexpr std::array<std::string_view, 12> EFFECTS{
    "Sounds/click",   "Sounds/spin_button", "Sounds/rolling",   "Sounds/stop_reel",
    "Sounds/popup_0", "Sounds/popup_1",     "Sounds/popup_2",   "Sounds/popup_3",
    "Sounds/popup_4", "Sounds/popup_5",     "Sounds/flip_card", "Sounds/number_open"};

}  // namespace game::assets
