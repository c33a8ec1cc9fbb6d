#include "math/BonusGames.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/autoplay/AutoPlayChoices.h"
#include "game/bonus/CardTouchListener.h"
#include "game/bonus/EggTouchListener.h"
#include "game/bonus/MainScript.h"
#include "game/bonus/OddOrEven.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/GamePlayPanels.h"

namespace paysheet {
namespace {

// The game's draws take a uniform integer from a lower bound up to an upper bound, that bound
// excluded; an empty range gives its lower bound.
double MeanOfDraw(int lowest, int bound) {
    return bound > lowest ? (lowest + (bound - 1)) / 2.0 : lowest;
}

// Every set of `size` eggs among the first `eggs`, as bit masks.
std::vector<std::uint32_t> EggSets(int eggs, int size) {
    std::vector<std::uint32_t> sets;
    for (std::uint32_t mask = 0; mask < (1u << eggs); ++mask) {
        if (std::popcount(mask) == size) {
            sets.push_back(mask);
        }
    }
    return sets;
}

}  // namespace

BonusGameAverages PickTheCardAverages(int bet) {
    // The face is drawn when the card turns, whichever card was touched: no choice counts.
    double total = 0.0;
    for (int face = 0; face < game::assets::PICK_THE_CARD_FACES; ++face) {
        total += game::CardTouchListener::BonusOf(face, bet);
    }
    const double average = total / game::assets::PICK_THE_CARD_FACES;
    return {"pick-the-card", average, average, average, "any card", "the first card", true};
}

BonusGameAverages EggPickAverages(int bet) {
    using game::EggTouchListener;
    constexpr int eggs = game::game_scene::EGG_PICK_EGGS;
    static_assert(eggs > EggTouchListener::EGGS_HOLDING_ONE && eggs < 32);
    // The eggs holding 1 are drawn one by one from all but the last egg, a repeat drawn again,
    // so they are a uniform set of four of those. Every other egg holds a number of its own,
    // drawn uniformly; the picks multiply, so a set of picks averages the numbers' mean to the
    // power of how many of its eggs do not hold 1.
    const std::vector<std::uint32_t> onesSets =
        EggSets(eggs - 1, EggTouchListener::EGGS_HOLDING_ONE);
    const double mean =
        MeanOfDraw(EggTouchListener::LOWEST_NUMBER, EggTouchListener::NumberBound(bet));
    const auto average = [&](std::uint32_t picked) {
        double total = 0.0;
        for (const std::uint32_t ones : onesSets) {
            total += std::pow(mean, std::popcount(picked & ~ones));
        }
        return total / static_cast<double>(onesSets.size());
    };
    // What the picks show never tells one unopened egg from another, except that the last egg
    // of the list never holds 1: a play is only a matter of whether it opens that egg, so the
    // best set of picks is the best play. Every number is 1 or more, so three picks always pay
    // at least what two do, and stopping early never pays more.
    const std::vector<std::uint32_t> pickSets = EggSets(eggs, EggTouchListener::PICKS);
    double best = 0.0;
    double total = 0.0;
    for (const std::uint32_t picked : pickSets) {
        const double a = average(picked);
        best = std::max(best, a);
        total += a;
    }
    const std::uint32_t firstEggs = (1u << EggTouchListener::PICKS) - 1;
    return {"egg pick",
            best,
            total / static_cast<double>(pickSets.size()),
            average(firstEggs),
            "the last egg (never a 1), then any two",
            "the first three eggs",
            false};
}

BonusGameAverages OddOrEvenAverages() {
    using game::OddOrEven;
    // A guess is right when the number drawn has its parity.
    double rightChance[2] = {0.0, 0.0};
    for (int n = 0; n < OddOrEven::NUMBER_RANGE; ++n) {
        rightChance[n % 2] += 1.0 / OddOrEven::NUMBER_RANGE;
    }
    const auto bonusAfter = [](int rightGuesses) {
        return rightGuesses == 0 ? 0.0
                                 : static_cast<double>(OddOrEven::BONUS_STEP) * rightGuesses +
                                       OddOrEven::BONUS_STEP;
    };
    // The average final bonus from `c` right guesses on, when each guess is chosen by `choose`
    // from what odd, even and the back key would average. A wrong guess pays what was reached.
    const auto play = [&](auto choose) {
        double value = bonusAfter(OddOrEven::MOST_RIGHT_GUESSES);
        for (int c = OddOrEven::MOST_RIGHT_GUESSES - 1; c >= 0; --c) {
            double guess[2];
            for (const int g : {OddOrEven::EVEN, OddOrEven::ODD}) {
                guess[g] = rightChance[g] * value + (1 - rightChance[g]) * bonusAfter(c);
            }
            value = choose(guess, bonusAfter(c));
        }
        return value;
    };
    const double best = play([](const double* guess, double stop) {
        return std::max({guess[OddOrEven::EVEN], guess[OddOrEven::ODD], stop});
    });
    const double random = play([](const double* guess, double) {
        return (guess[OddOrEven::EVEN] + guess[OddOrEven::ODD]) / 2;
    });
    const double automatic =
        play([](const double* guess, double) { return guess[game::autoplay::ODD_OR_EVEN_GUESS]; });
    return {
        "odd-or-even",
        best,
        random,
        automatic,
        "the likelier parity every time",
        game::autoplay::ODD_OR_EVEN_GUESS == OddOrEven::EVEN ? "even every time" : "odd every time",
        false};
}

BonusGameAverages NumberSpinAverages() {
    using game::MainScript;
    constexpr int digits = MainScript::DIGIT_RANGE;
    constexpr int rungs = MainScript::RUNGS;
    const auto prize = [](int reached) {
        return reached == 0
                   ? 0.0
                   : static_cast<double>(MainScript::PRIZES[static_cast<std::size_t>(reached - 1)]);
    };
    // A spin carries every tile past the point where it leaves the row, and a tile that leaves
    // it is redrawn against the middle number from before the spin, so the new middle number is
    // uniform over the other digits. The first middle number is the second of three different
    // digits dealt, uniform over all of them.
    // `choose` picks from what higher, lower and the back key average, at middle number t.
    const auto play = [&](auto choose) {
        std::array<double, digits> value{};
        value.fill(prize(rungs));
        for (int reached = rungs - 1; reached >= 0; --reached) {
            std::array<double, digits> before{};
            for (int t = 0; t < digits; ++t) {
                double higher = 0.0;
                double lower = 0.0;
                for (int next = 0; next < digits; ++next) {
                    if (next == t) {
                        continue;
                    }
                    // A wrong guess pays the rung reached.
                    const double v = value[static_cast<std::size_t>(next)];
                    higher += (next > t ? v : prize(reached)) / (digits - 1);
                    lower += (next < t ? v : prize(reached)) / (digits - 1);
                }
                before[static_cast<std::size_t>(t)] = choose(higher, lower, prize(reached), t);
            }
            value = before;
        }
        double expected = 0.0;
        for (const double v : value) {
            expected += v / digits;
        }
        return expected;
    };
    const double best = play([](double higher, double lower, double stop, int) {
        return std::max({higher, lower, stop});
    });
    const double random =
        play([](double higher, double lower, double, int) { return (higher + lower) / 2; });
    const double automatic = play([](double higher, double lower, double, int t) {
        return game::autoplay::GuessesHigherFrom(t) ? higher : lower;
    });
    return {"number spin",
            best,
            random,
            automatic,
            "the side with more digits every time",
            "higher from a low number, lower from a high one",
            false};
}

std::array<BonusGameAverages, BONUS_GAMES> BonusGamesAt(int bet) {
    return {PickTheCardAverages(bet), EggPickAverages(bet), OddOrEvenAverages(),
            NumberSpinAverages()};
}

}  // namespace paysheet
