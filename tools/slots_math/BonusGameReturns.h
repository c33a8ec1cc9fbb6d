#pragma once

namespace paysheet {

// What one bonus game pays on average, from the game's own rules and tables, at the best play
// and at the worst (the back key at once pays 0 in every game).
struct BonusGameReturn {
    const char* name;
    // Credits paid on average with the best choices, at a bet per line of `bet`; and whether
    // the figure is exact for every choice (no choice changes the average) or an upper bound.
    double bestCredits;
    bool sameForEveryChoice;
    const char* rule;  // what bounds it
};

// The four bonus games at a bet per line.
BonusGameReturn PickTheCardReturn(int bet);
BonusGameReturn EggPickReturn(int bet);
BonusGameReturn OddOrEvenReturn();
BonusGameReturn NumberSpinReturn();

}  // namespace paysheet
