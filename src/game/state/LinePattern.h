#pragma once

#include <array>

#include "game/state/CONSTANT.h"

namespace game {

// The twenty paylines. Entry r of payline p is the row (0 bottom, 1 middle, 2 top) that the
// payline crosses on reel r + 1; payline p is also the index of its line object on screen.
class LinePattern {
  public:
    static constexpr std::array<std::array<int, CONSTANT::REEL_COUNT>, CONSTANT::LINE_COUNT>
        allLinePattern{{
            {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
            {2, 1, 2, 1, 2}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1},
            {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {1, 2, 2, 2, 1},
            {1, 0, 0, 0, 1}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {1, 2, 1, 0, 1}, {1, 0, 1, 2, 1},
        }};
};

}  // namespace game
