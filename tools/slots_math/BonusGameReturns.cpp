#include "BonusGameReturns.h"

#include <algorithm>
#include <array>

#include "game/bonus/CardTouchListener.h"
#include "game/bonus/EggTouchListener.h"
#include "game/bonus/MainScript.h"
#include "game/bonus/OddOrEven.h"
#include "game/scenes/AssetCatalog.h"

namespace paysheet {

BonusGameReturn PickTheCardReturn(int bet) {
    // Every card turns to a face drawn uniformly, whichever card is picked.
    double total = 0.0;
    for (int face = 0; face < game::assets::PICK_THE_CARD_FACES; ++face) {
        total += game::CardTouchListener::BonusOf(face, bet);
    }
    return {"pick-the-card", total / game::assets::PICK_THE_CARD_FACES, true,
            "a uniformly drawn face, whichever card is picked"};
}

BonusGameReturn EggPickReturn(int bet) {
    // Each pick is an egg holding 1 or a number drawn uniformly from 2 to bet / 2 - 1 on its
    // own, so the product of the picks averages at most the cube of that number's mean: the
    // bound of picks that never meet a 1.
    const int highest = bet / 2 - 1;
    const double mean = highest >= 2 ? (2.0 + highest) / 2.0 : 1.0;
    double best = 1.0;
    for (int pick = 0; pick < game::EggTouchListener::PICKS; ++pick) {
        best *= mean;
    }
    return {"egg pick", best, false, "the product of picks that all miss the eggs holding 1"};
}

BonusGameReturn OddOrEvenReturn() {
    // A wrong guess keeps what was reached, so going on never loses: the best play guesses the
    // likelier parity every time and never stops early.
    int even = 0;
    for (int n = 0; n < game::OddOrEven::NUMBER_RANGE; ++n) {
        even += n % 2 == 0 ? 1 : 0;
    }
    const double right = static_cast<double>(std::max(even, game::OddOrEven::NUMBER_RANGE - even)) /
                         game::OddOrEven::NUMBER_RANGE;
    const auto bonusAfter = [](int rightGuesses) {
        return rightGuesses == 0
                   ? 0.0
                   : static_cast<double>(game::OddOrEven::BONUS_STEP) * (rightGuesses + 1);
    };
    double expected = 0.0;
    double reach = 1.0;  // chance of `c` right guesses in a row
    for (int c = 0; c < game::OddOrEven::MOST_RIGHT_GUESSES; ++c) {
        expected += reach * (1 - right) * bonusAfter(c);
        reach *= right;
    }
    expected += reach * bonusAfter(game::OddOrEven::MOST_RIGHT_GUESSES);
    return {"odd-or-even", expected, false,
            "guessing the likelier parity every time, which is the best play"};
}

BonusGameReturn NumberSpinReturn() {
    // The next middle number is any digit but the current one, equally likely (the spin moves
    // the row several times its length, so the middle tile is always drawn afresh). The best
    // play takes the side with more digits; a wrong result keeps the rung reached.
    constexpr int digits = game::MainScript::DIGIT_RANGE;
    constexpr int rungs = game::MainScript::RUNGS;
    const auto prize = [](int reached) {
        return reached == 0 ? 0.0
                            : static_cast<double>(
                                  game::MainScript::PRIZES[static_cast<std::size_t>(reached - 1)]);
    };
    // value[t]: the average final prize with `reached` rungs and middle number t.
    std::array<double, digits> value{};
    value.fill(prize(rungs));
    for (int reached = rungs - 1; reached >= 0; --reached) {
        std::array<double, digits> before{};
        for (int t = 0; t < digits; ++t) {
            double higher = 0.0;
            double lower = 0.0;
            for (int next = 0; next < digits; ++next) {
                if (next > t) {
                    higher += value[static_cast<std::size_t>(next)];
                } else if (next < t) {
                    lower += value[static_cast<std::size_t>(next)];
                }
            }
            const int above = digits - 1 - t;
            const int below = t;
            const double others = digits - 1;
            const double guessHigher = (higher + (others - above) * prize(reached)) / others;
            const double guessLower = (lower + (others - below) * prize(reached)) / others;
            before[static_cast<std::size_t>(t)] = std::max(guessHigher, guessLower);
        }
        value = before;
    }
    // The first middle number is any digit, equally likely.
    double expected = 0.0;
    for (const double v : value) {
        expected += v / digits;
    }
    return {"number spin", expected, false,
            "guessing the side with more digits each time, which is the best play"};
}

}  // namespace paysheet
