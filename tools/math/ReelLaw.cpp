#include "math/ReelLaw.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/machine/SymbolDraw.h"

namespace paysheet {
namespace {

using game::CONSTANT;
using game::SymbolDraw;

// A strip seen by the draw rule: each symbol is either ordinary (the rule never asks which) or
// one of the special kinds.
constexpr int kSpecialKinds = KINDS - CONSTANT::WILD;
constexpr int kClasses = 1 + kSpecialKinds;
constexpr int kStates = kClasses * kClasses * kClasses * kClasses;
constexpr double kMachineEpsilon = std::numeric_limits<double>::epsilon();

constexpr int ClassOf(int kind) {
    return kind < CONSTANT::WILD ? 0 : 1 + kind - CONSTANT::WILD;
}
constexpr int ClassAt(int state, int slot) {
    for (int s = 0; s < slot; ++s) {
        state /= kClasses;
    }
    return state % kClasses;
}
constexpr unsigned SpecialBit(int cls) {
    return cls == 0 ? 0u : 1u << (cls - 1);
}

using Matrix = std::array<std::array<double, kStates>, kStates>;

// One replacement: the oldest symbol (slot 0, the lowest) leaves, the others move down a slot
// and a new draw, made against them, enters at slot 3.
Matrix ReplacementMatrix(int reelNumber) {
    Matrix step{};
    for (int from = 0; from < kStates; ++from) {
        unsigned held = 0;
        for (int slot = 1; slot < STRIP_LENGTH; ++slot) {
            held |= SpecialBit(ClassAt(from, slot));
        }
        const std::array<double, KINDS> law = DrawLaw(reelNumber, held);
        const int kept = from / kClasses;
        for (int kind = 0; kind < KINDS; ++kind) {
            const int to = kept + ClassOf(kind) * kClasses * kClasses * kClasses;
            step[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] +=
                law[static_cast<std::size_t>(kind)];
        }
    }
    return step;
}

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix out{};
    for (int i = 0; i < kStates; ++i) {
        for (int k = 0; k < kStates; ++k) {
            const double aik = a[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
            if (aik == 0.0) {
                continue;
            }
            for (int j = 0; j < kStates; ++j) {
                out[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] +=
                    aik * b[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
            }
        }
    }
    return out;
}

// Dobrushin's coefficient: the largest total variation distance between two rows.
double Contraction(const Matrix& m) {
    double worst = 0.0;
    for (int s = 0; s < kStates; ++s) {
        for (int t = s + 1; t < kStates; ++t) {
            double distance = 0.0;
            for (int j = 0; j < kStates; ++j) {
                distance += std::abs(m[static_cast<std::size_t>(s)][static_cast<std::size_t>(j)] -
                                     m[static_cast<std::size_t>(t)][static_cast<std::size_t>(j)]);
            }
            worst = std::max(worst, distance / 2.0);
        }
    }
    return worst;
}

}  // namespace

std::array<double, KINDS> DrawLaw(int reelNumber, unsigned heldSpecials) {
    std::array<double, KINDS> law{};
    const auto holds = [heldSpecials](int kind) {
        return kind >= CONSTANT::WILD && (heldSpecials & SpecialBit(ClassOf(kind))) != 0;
    };
    for (int first = 0; first < SymbolDraw::FIRST_DRAW_END; ++first) {
        const int end = SymbolDraw::SecondDrawEnd(first);
        const double chance = 1.0 / SymbolDraw::FIRST_DRAW_END / end;
        for (int kind = 0; kind < end; ++kind) {
            if (SymbolDraw::Accepts(kind, reelNumber, holds)) {
                law[static_cast<std::size_t>(kind)] += chance;
            }
        }
    }
    double accepted = 0.0;
    for (const double p : law) {
        accepted += p;
    }
    for (double& p : law) {
        p /= accepted;
    }
    return law;
}

double ColumnLaw::ShowsKind(int kind) const {
    double chance = 0.0;
    for (int column = 0; column < COLUMNS; ++column) {
        for (int row = 0; row < VISIBLE_ROWS; ++row) {
            if (KindAt(column, row) == kind) {
                chance += probability[static_cast<std::size_t>(column)];
                break;
            }
        }
    }
    return chance;
}

ColumnLaw VisibleColumnLaw(int reelNumber) {
    // The chain only needs to know which symbols are special because the rule takes every
    // ordinary kind with a weight that does not depend on the strip; check that, so the
    // shortcut can never silently go wrong.
    const std::array<double, KINDS> free = DrawLaw(reelNumber, 0);
    double ordinaryMass = 0.0;
    for (int kind = 0; kind < CONSTANT::WILD; ++kind) {
        ordinaryMass += free[static_cast<std::size_t>(kind)];
    }
    std::array<double, CONSTANT::WILD> ordinaryShare{};
    for (int kind = 0; kind < CONSTANT::WILD; ++kind) {
        ordinaryShare[static_cast<std::size_t>(kind)] =
            free[static_cast<std::size_t>(kind)] / ordinaryMass;
    }
    for (unsigned held = 0; held < (1u << kSpecialKinds); ++held) {
        const std::array<double, KINDS> law = DrawLaw(reelNumber, held);
        double mass = 0.0;
        for (int kind = 0; kind < CONSTANT::WILD; ++kind) {
            mass += law[static_cast<std::size_t>(kind)];
        }
        for (int kind = 0; kind < CONSTANT::WILD; ++kind) {
            const double share = law[static_cast<std::size_t>(kind)] / mass;
            if (std::abs(share - ordinaryShare[static_cast<std::size_t>(kind)]) >
                16 * kMachineEpsilon) {
                throw std::logic_error("reel " + std::to_string(reelNumber) +
                                       ": the draw weighs ordinary kinds by the strip");
            }
        }
    }

    const Matrix step = ReplacementMatrix(reelNumber);
    const Matrix renewal = Multiply(Multiply(step, step), Multiply(step, step));
    ColumnLaw out;
    out.renewalContraction = Contraction(renewal);
    if (out.renewalContraction >= 1.0) {
        throw std::logic_error("reel " + std::to_string(reelNumber) + ": the strip never mixes");
    }

    // Any start converges; iterate whole renewals until the contraction bound is negligible.
    std::array<double, kStates> law{};
    law.fill(1.0 / kStates);
    double distance = 1.0;
    int renewals = 0;
    constexpr double kTarget = 1e-17;
    constexpr int kMaxRenewals = 400;
    while (distance > kTarget && renewals < kMaxRenewals) {
        std::array<double, kStates> next{};
        for (int s = 0; s < kStates; ++s) {
            const double p = law[static_cast<std::size_t>(s)];
            if (p == 0.0) {
                continue;
            }
            for (int t = 0; t < kStates; ++t) {
                next[static_cast<std::size_t>(t)] +=
                    p * renewal[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)];
            }
        }
        law = next;
        distance *= out.renewalContraction;
        ++renewals;
    }
    // Rounding: each renewal adds at most a few ulps per entry, and later renewals contract it.
    const double rounding =
        kStates * 8.0 * kMachineEpsilon / std::max(1e-3, 1.0 - out.renewalContraction);

    for (int state = 0; state < kStates; ++state) {
        const double p = law[static_cast<std::size_t>(state)];
        if (p == 0.0) {
            continue;
        }
        // Spread each strip over its kinds: a special class is one kind, an ordinary slot any
        // ordinary kind by its share. The entry slot (3) is summed out.
        for (int column = 0; column < COLUMNS; ++column) {
            double q = p;
            for (int row = 0; row < VISIBLE_ROWS && q != 0.0; ++row) {
                const int kind = KindAt(column, row);
                const int cls = ClassAt(state, row);
                if (ClassOf(kind) != cls) {
                    q = 0.0;
                } else if (cls == 0) {
                    q *= ordinaryShare[static_cast<std::size_t>(kind)];
                }
            }
            out.probability[static_cast<std::size_t>(column)] += q;
        }
    }
    out.errorBound = distance + rounding + COLUMNS * 4.0 * kMachineEpsilon;
    return out;
}

}  // namespace paysheet
