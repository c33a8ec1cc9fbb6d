#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/state/SpinRecord.h"

namespace game {

// What the history panel writes beside a recorded spin's grid, in three columns of lines:
// which spin it was and when, what it staked, and what it paid and led to.
struct SpinDescription {
    std::string
        title;  // one line: "Spin 1234", the local date and time, "Automatic" or "Free spin"
    // "Bet 100 x 20 lines", "Total bet 2000" (or "Free: no bet"), "Win 500" (and where it went
    // when a free-spin run kept it).
    std::string stake;
    std::string outcome;  // the lines paid, free spins given, bonus games and double-ups
};

// The names the history gives the bonus games, in BonusGame order.
inline constexpr std::array<std::string_view, BONUS_GAME_COUNT> BONUS_GAME_TITLES{
    "Pick the card", "Egg pick", "Odd or even", "Number spin"};

// At most this many lines of outcome; the rest are counted in a last line.
inline constexpr int OUTCOME_LINES_SHOWN = 4;

SpinDescription DescribeSpin(const SpinRecord& spin);

// "2026-12-25T11:17:54.000Z" (as the store writes instants) as the player's local time,
// "25 Dec 12:17:54"; text that is no such instant is shown as it stands.
std::string LocalTimeOfRecord(const std::string& at);

}  // namespace game
