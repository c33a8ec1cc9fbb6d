#pragma once

#include <array>

#include "game/state/CONSTANT.h"
#include "platform/core/Component.h"

namespace game {

// The payout table: row = symbol kind, column = matching symbols - 1, value = multiple of the
// bet per payline. Only the ordinary kinds (rows 0 to 8) are ever paid.
class PointManager : public platform::Component {
  public:
    static constexpr int ROWS = 13;
    static constexpr int MATCH_COLUMNS = 5;
    static constexpr std::array<std::array<int, MATCH_COLUMNS>, ROWS> objectPoints{{
        {0, 0, 5, 15, 30},
        {0, 0, 5, 15, 30},
        {0, 0, 5, 15, 30},
        {0, 0, 5, 15, 30},
        {0, 0, 15, 30, 70},
        {0, 0, 15, 30, 70},
        {0, 0, 15, 30, 70},
        {0, 0, 50, 100, 200},
        {0, 0, 50, 100, 200},
        {0, 0, 50, 100, 200},
        {0, 0, 500, 2500, 6000},
        {0, 0, 10, 10, 10},
        {0, 0, 10, 10, 10},
    }};

    // Called with 3 to 5 matches of an ordinary kind.
    static constexpr int getPointsForObjets(int totalObjects, CONSTANT::OBJECT_TYPE objectType) {
        return objectPoints[static_cast<std::size_t>(objectType)]
                           [static_cast<std::size_t>(totalObjects - 1)];
    }
};

}  // namespace game
