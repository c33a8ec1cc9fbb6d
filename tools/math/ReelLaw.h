#pragma once

#include <array>

#include "game/state/CONSTANT.h"

namespace paysheet {

inline constexpr int KINDS = game::CONSTANT::OBJECT_KIND_COUNT;
inline constexpr int STRIP_LENGTH = 4;  // symbols a reel holds: three rows and the entry slot
inline constexpr int VISIBLE_ROWS = 3;
inline constexpr int COLUMNS = KINDS * KINDS * KINDS;  // visible columns, bottom row first

// Index of the visible column (bottom, middle, top).
constexpr int ColumnIndex(int bottom, int middle, int top) {
    return bottom + KINDS * (middle + KINDS * top);
}
constexpr int KindAt(int column, int row) {
    for (int r = 0; r < row; ++r) {
        column /= KINDS;
    }
    return column % KINDS;
}

// The law of one draw of a reel's symbol kind when the reel's other symbols hold the special
// kinds in `heldSpecials` (bit k - WILD for kind k), straight from the reel's own draw rule:
// every pair of uniform draws weighted by its chance, the pairs the reel refuses dropped (the
// reel draws again, so the law is the accepted part renormalised).
std::array<double, KINDS> DrawLaw(int reelNumber, unsigned heldSpecials);

// The law of a reel's visible column in play. A reel keeps four symbols; while it spins the
// lowest leaves and a fresh draw enters at the top, drawn against the three that stay. So the
// strip is a Markov chain, and because the reel's motion never depends on the kinds, the strip
// at any stop, after enough spins, follows the chain's stationary law. The rows of a column are
// not independent: a special kind on one row bars it from the others.
struct ColumnLaw {
    std::array<double, COLUMNS> probability{};
    // Bound on the total variation distance between `probability` and the exact law.
    double errorBound = 0.0;
    // Total variation contraction of four replacements (a strip renewed): any two starting
    // strips are at most this far apart after them. Spins renew a strip many times over, so the
    // law of one spin's column hardly depends on the spin before it.
    double renewalContraction = 0.0;
    // Chance that a special kind shows anywhere in the visible rows.
    double ShowsKind(int kind) const;
};

ColumnLaw VisibleColumnLaw(int reelNumber);

}  // namespace paysheet
