#pragma once

#include <array>

namespace game {

// The twenty paylines. Entry r of payline p is the row (0 bottom, 1 middle, 2 top) that the
// payline crosses on reel r + 1; payline p is also the index of its line object on screen.
class LinePattern {
  public:
    static constexpr int LINE_COUNT = 20;
    static constexpr int REEL_COUNT = 5;
    static constexpr std::array<std::array<int, REEL_COUNT>, LINE_COUNT> allLinePattern{{
        {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}, {2, 1, 0, 1, 2}, {0, 1, 2, 1, 0},
        {2, 1, 2, 1, 2}, {1, 0, 1, 0, 1}, {0, 1, 0, 1, 0}, {1, 1, 0, 1, 1}, {1, 1, 2, 1, 1},
        {2, 1, 1, 1, 2}, {0, 1, 1, 1, 0}, {0, 2, 0, 2, 0}, {2, 0, 2, 0, 2}, {1, 2, 2, 2, 1},
        {1, 0, 0, 0, 1}, {2, 2, 1, 0, 0}, {0, 0, 1, 2, 2}, {1, 2, 1, 0, 1}, {1, 0, 1, 2, 1},
    }};
};

}  // namespace game
