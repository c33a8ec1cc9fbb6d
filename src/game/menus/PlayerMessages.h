#pragma once

#include <string>
#include <vector>

#include "game/state/OwedCredits.h"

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

// Credits the game owed from the last time it ended (a spin's line wins, a double-up stake, a
// bonus game's win), paid at the start: the amount and why, a line each.
inline std::string OwedName(OwedCredits::Owed what) {
    switch (what) {
        case OwedCredits::Owed::SpinLineWins:
            return "your spin's line wins";
        case OwedCredits::Owed::DoubleUpStake:
            return "your double-up stake";
        case OwedCredits::Owed::BonusWin:
            return "your bonus game's win";
    }
    return "your winnings";
}
inline std::string CreditedBack(const std::vector<OwedCredits::CreditedBack>& paid) {
    std::string text;
    for (const OwedCredits::CreditedBack& credit : paid) {
        text += (text.empty() ? "" : "\n") + std::to_string(credit.credits) + " credits of " +
                OwedName(credit.what) +
                " left unpaid when the game last ended were added to your balance";
    }
    return text;
}

// Written on the card or tile a wrong guess turned up, the moment it shows.
inline const std::string WRONG_GUESS = "WRONG!";

// Flashed over the double-up stake as a right guess grows it.
inline std::string StakeGrownBy(int factor) {
    return "x" + std::to_string(factor);
}

// How an odd-or-even game ended, before it closes back to the reels.
inline std::string OddOrEvenResult(int rightGuesses, long long paid) {
    return std::to_string(rightGuesses) + (rightGuesses == 1 ? " right guess" : " right guesses") +
           "\nYou win " + std::to_string(paid) + " credits";
}

// On the rewarded video's button while its video loads; `dots` 0 to 3 turn like a spinner.
inline std::string LoadingVideo(int dots) {
    return "Loading" + std::string(static_cast<std::size_t>(dots), '.');
}

// The level bar's progress, shown while it is pointed at or after a touch.
inline std::string LevelBarProgress(long long played, long long needed) {
    return std::to_string(played) + " / " + std::to_string(needed) + " credits played";
}

}  // namespace game::player_messages
