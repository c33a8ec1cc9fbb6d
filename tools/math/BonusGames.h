#pragma once

#include <array>

namespace paysheet {

// What one bonus game pays on average, in credits, worked out exactly from the game's own rules
// and draws (every law enumerated, nothing sampled), at three ways of playing it to its end.
struct BonusGameAverages {
    const char* name;
    double best;       // the choices that pay the most on average
    double random;     // every choice uniform among those the game offers
    double automatic;  // the automatic player's fixed choices
    const char* bestPlay;
    const char* automaticPlay;
    // Whether no choice changes the average (the three figures are then one).
    bool anyPlay;
};

// Each game at a bet per line of `bet` (pick-the-card and the egg pick grow with it).
BonusGameAverages PickTheCardAverages(int bet);
BonusGameAverages EggPickAverages(int bet);
BonusGameAverages OddOrEvenAverages();
BonusGameAverages NumberSpinAverages();

inline constexpr int BONUS_GAMES = 4;
// The four in the order of the machine's panels.
std::array<BonusGameAverages, BONUS_GAMES> BonusGamesAt(int bet);

}  // namespace paysheet
