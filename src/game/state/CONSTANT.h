#pragma once

#include <array>
#include <string>

#include "game/state/StoredKeys.h"

namespace game {

// The fixed numbers of the game. Built once, never changed at run time.
class CONSTANT {
  public:
    enum OBJECT_TYPE : int {
        OBJECT1 = 0,
        OBJECT2,
        OBJECT3,
        OBJECT4,
        OBJECT5,
        OBJECT6,
        OBJECT7,
        OBJECT8,
        OBJECT9,
        WILD = 9,
        SCATTER = 10,
        BONUS = 11,
    };
    static constexpr int OBJECT_KIND_COUNT = 12;

    // The machine: five reels, twenty paylines, three themes (numbered from 1).
    static constexpr int REEL_COUNT = 5;
    static constexpr int LINE_COUNT = 20;
    static constexpr int THEME_COUNT = 3;

    // Seconds: the first wait of a spin and the first reel's stop delay.
    static constexpr float SPIN_SLOT_TIME = 0.5f;

    // Bet per payline by level band (row) and bet index (column). The row count doubles as the
    // column count wherever the last column is needed, so the table stays square.
    static constexpr int BET_ROWS = 6;
    static constexpr std::array<std::array<int, BET_ROWS>, BET_ROWS> betList{{
        {100, 150, 250, 500, 800, 1000},
        {250, 500, 800, 1000, 1500, 2000},
        {800, 1000, 1500, 2000, 2500, 3000},
        {1500, 2000, 2500, 3000, 3500, 4000},
        {2500, 3000, 3500, 4000, 5000, 6000},
        {3500, 4000, 5000, 6000, 7000, 8000},
    }};

    // Credits of a filled level bar, by theme - 1.
    static constexpr std::array<int, THEME_COUNT> PROGRESS_PRICES{10000, 20000, 40000};
    // Level at which each theme opens, by theme - 1.
    static constexpr std::array<int, THEME_COUNT> THEME_PRICES{0, 30, 60};
    static constexpr int TOTAL_FREE_SPIN = 5;

    // The stored keys the rules name; the store's keys all live in StoredKeys.h.
    static inline const std::string& GAME_MONEY_STRING = stored_keys::GAME_MONEY;
    static inline const std::string& GAME_LEVEL_STRING = stored_keys::GAME_LEVEL;
    static inline const std::array<std::string, 4>& CURRENT_DIAMOND_STRING =
        stored_keys::CURRENT_DIAMOND;
    static inline const std::string& CURRENT_DIAMOND_SCALE_STRING =
        stored_keys::CURRENT_DIAMOND_SCALE;
};

}  // namespace game
