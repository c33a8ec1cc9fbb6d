#pragma once

#include "Colour.h"
#include "game/scenes/AssetCatalog.h"
#include "game/state/CONSTANT.h"
#include "game/state/LinePattern.h"

namespace baker {

inline constexpr int WINDOW_WIDTH =
    game::assets::REEL_WINDOW_RIGHT - game::assets::REEL_WINDOW_LEFT;
inline constexpr int WINDOW_HEIGHT =
    game::assets::REEL_WINDOW_BOTTOM - game::assets::REEL_WINDOW_TOP;
inline constexpr int ROWS = 3;
inline constexpr int REELS = game::CONSTANT::REEL_COUNT;
inline constexpr int LINES = game::CONSTANT::LINE_COUNT;

// The ends of a payline are marked where it leaves the reel window, this far inside it.
inline constexpr double LINE_END_INSET = 13.0;
// The ends nearest the top and bottom of the window lie this far inside it.
inline constexpr double LINE_END_MARGIN = 12.0;
// A payline's number badge at each of its ends. Two lines lit at neighbouring end heights
// overlap their badges by a rim's width, leaving both numbers whole.
inline constexpr double LINE_BADGE_RADIUS = 11.5;
inline constexpr double LINE_BADGE_TEXT_SIZE = 13.0;

enum class Side { Left, Right };

struct Point {
    double x;
    double y;
};

// Centre of the cell of `reel` (0..4) and `row` (0 bottom, 2 top), in reel-window pixels.
Point cellCentre(int reel, int row);

// Height, in reel-window pixels, at which payline `line` (0-based) leaves the window on `side`.
// Each side has one height per payline; the lines are sorted by the row they start or end on,
// so a line's ends sit beside its first and last cells.
double lineEndHeight(int line, Side side);

// The side of the machine frame that shows payline `line`'s number badge. Ten badges are shown
// on each side, every other end height, so the badges never touch.
Side badgeSide(int line);

// Each payline's own colour, used by its picture, its frame badge and its pay-table diagram.
Rgba lineColour(int line);

}  // namespace baker
