#pragma once

#include "game/state/CONSTANT.h"

namespace game {

// How a reel draws the kind of a new symbol, kept apart from the reel so that the pay sheet
// computes its odds from the very rule the reels play by. Two uniform draws: the first picks
// between the ordinary kinds alone and every kind, the second the kind itself; a kind the reel
// may not take makes the reel start again with a fresh first draw.
struct SymbolDraw {
    static constexpr int FIRST_DRAW_END = 5;  // the first draw is 0 to 4
    static constexpr int ORDINARY_ONLY_BELOW = 3;
    static constexpr int FIRST_REEL = 1;
    static constexpr int LAST_REEL = CONSTANT::REEL_COUNT;

    // End (excluded) of the second draw's range after first draw `first`.
    static constexpr int SecondDrawEnd(int first) {
        return first < ORDINARY_ONLY_BELOW ? CONSTANT::OBJECT_KIND_COUNT - 3
                                           : CONSTANT::OBJECT_KIND_COUNT;
    }

    // Whether reel `reelNumber` (1 to 5) takes `kind`. WILD stays off the outer reels, and a
    // reel never holds a special kind twice: `holdsKind(kind)` tells whether the reel's other
    // symbols already include it (asked only for special kinds).
    template <class HoldsKind>
    static constexpr bool Accepts(int kind, int reelNumber, HoldsKind&& holdsKind) {
        if (kind == CONSTANT::WILD && (reelNumber == FIRST_REEL || reelNumber == LAST_REEL)) {
            return false;
        }
        if (kind < CONSTANT::WILD) {
            return true;
        }
        return !holdsKind(kind);
    }
};

}  // namespace game
