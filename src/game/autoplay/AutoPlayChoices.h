#pragma once

// The automatic player's fixed guesses in the bonus games that ask for one, kept here so that the
// pay sheet works out what the automatic player earns from the same rule it plays by. (It picks
// the first card of the row and the eggs in list order.)

#include "game/bonus/MainScript.h"
#include "game/bonus/OddOrEven.h"

namespace game::autoplay {

// Always even: the likelier half (0 counts as even).
inline constexpr int ODD_OR_EVEN_GUESS = OddOrEven::EVEN;

// Higher from a low middle number, lower from a high one.
constexpr bool GuessesHigherFrom(int middle) {
    return middle < MainScript::DIGIT_RANGE / 2;
}

}  // namespace game::autoplay
