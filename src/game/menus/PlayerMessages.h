#pragma once

#include <string>

// What the game tells the player where it refuses something or waits for them, in one place.
namespace game::player_messages {

// A spin whose total bet is more than the balance.
inline const std::string NOT_ENOUGH_CREDITS = "Not enough credits: lower your bet or lines";

// A locked choice of the automatic-spin menu.
inline std::string AutoSpinsOpenAtLevel(int spins, int level) {
    return std::to_string(spins) + " automatic spins open at level " + std::to_string(level);
}

// Under the level-up message, which waits for the player.
inline const std::string TAP_TO_CONTINUE = "Tap anywhere to continue";

// The level bar's progress, shown while it is pointed at or after a touch.
inline std::string LevelBarProgress(long long played, long long needed) {
    return std::to_string(played) + " / " + std::to_string(needed) + " credits played";
}

}  // namespace game::player_messages
