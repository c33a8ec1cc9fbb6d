/*
 * Works out the exact distribution of one spin's total line win from the five reels' column laws.
 * LineWinLaws first groups the first reel's columns into openings, merging those that differ only
 * by kinds with equal payouts and equal draw chances. For each opening and number of lines it
 * reduces the later reels' columns to what the running lines can tell apart, and AddOpeningLaw
 * then steps through those reels, adding each outcome's chance into the law. The WinLaw methods
 * read their figures from that finished map. ChanceOfSpecialCount is a separate count over the
 * reels that uses no paylines.
 */
#include "math/LineWins.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "game/state/PointManager.h"

namespace paysheet {
namespace {

using game::CONSTANT;
using game::LinePattern;
using game::PointManager;

// Cell classes start at 0, so this value never equals one and a line without a block cannot match
// a later symbol by its block.
constexpr int kNoBlock = -1;

int Points(int matches, int kind) {
    return PointManager::getPointsForObjets(matches, static_cast<CONSTANT::OBJECT_TYPE>(kind));
}

// Only first symbols that the payout table pays start a paying run; a WILD, SCATTER or BONUS
// on the first reel starts nothing that pays.
bool StartsPayingRun(int kind) {
    return kind <= CONSTANT::OBJECT9;
}

// What the later reels need to know of the first reel's column: which rows start paying runs,
// and which of them share a kind (their lines then match the same later symbols).
struct Opening {
    // Rows whose symbols are kinds 4, 7, 4 give blocks 0, 1, 0. A row that starts no paying run
    // keeps kNoBlock.
    std::array<int, VISIBLE_ROWS> blockOfRow{kNoBlock, kNoBlock, kNoBlock};
    std::array<int, VISIBLE_ROWS> kindOfBlock{};
    int blocks = 0;
    // Lets an opening be a map key. Entries of kindOfBlock from `blocks` on must stay 0, or equal
    // openings would compare as different and not merge.
    auto operator<=>(const Opening&) const = default;
};

// Kinds that pay alike and that every reel draws alike can be swapped without changing any
// chance; an opening is kept in the form with the smallest such kinds, so equal cases merge.
struct Interchange {
    // For each ordinary kind, the smallest kind it can be swapped with, or the kind itself when no
    // smaller one fits.
    std::array<int, CONSTANT::WILD> classOf{};

    // Compares kinds by their chance of showing in the bottom row only. That is enough for laws
    // from VisibleColumnLaw, which splits every ordinary cell by the same shares, so kinds equal
    // in one row are equal in all. A law built otherwise could merge kinds that differ higher up.
    explicit Interchange(const ReelLaws& reels) {
        std::array<std::array<double, REELS>, CONSTANT::WILD> drawn{};
        for (int reel = 0; reel < REELS; ++reel) {
            for (int column = 0; column < COLUMNS; ++column) {
                const double p = reels[static_cast<std::size_t>(reel)]
                                     .probability[static_cast<std::size_t>(column)];
                const int bottom = KindAt(column, 0);
                if (bottom < CONSTANT::WILD) {
                    drawn[static_cast<std::size_t>(bottom)][static_cast<std::size_t>(reel)] += p;
                }
            }
        }
        for (int kind = 0; kind < CONSTANT::WILD; ++kind) {
            classOf[static_cast<std::size_t>(kind)] = kind;
            for (int other = 0; other < kind; ++other) {
                bool same = PointManager::objectPoints[static_cast<std::size_t>(kind)] ==
                            PointManager::objectPoints[static_cast<std::size_t>(other)];
                for (int reel = 0; reel < REELS && same; ++reel) {
                    const double a =
                        drawn[static_cast<std::size_t>(kind)][static_cast<std::size_t>(reel)];
                    const double b =
                        drawn[static_cast<std::size_t>(other)][static_cast<std::size_t>(reel)];
                    // The margin is relative, to absorb rounding in the sums. Two kinds that a
                    // reel never draws compare 0 <= 0 and count as the same.
                    same = std::abs(a - b) <= 1e-14 * std::max(a, b);
                }
                if (same) {
                    classOf[static_cast<std::size_t>(kind)] = other;
                    break;
                }
            }
        }
    }

    // If kinds 2, 4 and 7 are interchangeable, a column of 4, 7, 4 becomes blocks 0, 1, 0 with
    // kinds 2 and 4, and so does a column of 7, 2, 7. The caller can then add their chances under
    // one key.
    Opening Canonical(int column) const {
        Opening opening;
        std::array<int, VISIBLE_ROWS> drawnKind{};
        for (int row = 0; row < VISIBLE_ROWS; ++row) {
            const int kind = KindAt(column, row);
            if (!StartsPayingRun(kind)) {
                continue;
            }
            int block = kNoBlock;
            for (int b = 0; b < opening.blocks; ++b) {
                if (drawnKind[static_cast<std::size_t>(b)] == kind) {
                    block = b;
                }
            }
            if (block == kNoBlock) {
                block = opening.blocks++;
                // The real kind is kept apart from the substitute in kindOfBlock, because later
                // rows must be compared with what the column shows.
                drawnKind[static_cast<std::size_t>(block)] = kind;
                // The smallest interchangeable kind not yet taken by an earlier block.
                for (int candidate = 0; candidate < CONSTANT::WILD; ++candidate) {
                    // Searches only the blocks already filled. The unused entries hold 0 and would
                    // make kind 0 look taken.
                    const bool taken =
                        std::find(opening.kindOfBlock.begin(), opening.kindOfBlock.begin() + block,
                                  candidate) != opening.kindOfBlock.begin() + block;
                    if (!taken && classOf[static_cast<std::size_t>(candidate)] ==
                                      classOf[static_cast<std::size_t>(kind)]) {
                        opening.kindOfBlock[static_cast<std::size_t>(block)] = candidate;
                        break;
                    }
                }
            }
            opening.blockOfRow[static_cast<std::size_t>(row)] = block;
        }
        return opening;
    }
};

// A later reel's column as the paying runs see it: per row, the block whose kind it shows, or
// WILD (continues every run), or anything else (ends every run).
struct CellClasses {
    int wild = 0;
    int other = 0;
    int count = 0;
};
// Blocks take classes 0 to blocks - 1, then come wild and other. Two blocks give wild 2, other 3
// and a count of 4.
CellClasses ClassesFor(const Opening& opening) {
    return {opening.blocks, opening.blocks + 1, opening.blocks + 2};
}

// Compares with the opening's substitute kinds, not the kinds drawn. This keeps the chances right
// because swapped kinds are equally likely on every reel.
int CellClass(const Opening& opening, const CellClasses& classes, int kind) {
    if (kind == CONSTANT::WILD) {
        return classes.wild;
    }
    for (int b = 0; b < opening.blocks; ++b) {
        if (opening.kindOfBlock[static_cast<std::size_t>(b)] == kind) {
            return b;
        }
    }
    return classes.other;
}

struct ClassColumn {
    std::array<int, VISIBLE_ROWS> cls{};
    double chance = 0.0;
};

// Adds up the columns that look alike to this opening, so the reel walk loops over a few class
// columns instead of every column. The three factors in `combos` stand for the visible rows and
// must agree with VISIBLE_ROWS.
std::vector<ClassColumn> ClassLaw(const Opening& opening, const ColumnLaw& law) {
    const CellClasses classes = ClassesFor(opening);
    const int combos = classes.count * classes.count * classes.count;
    std::vector<double> chance(static_cast<std::size_t>(combos), 0.0);
    for (int column = 0; column < COLUMNS; ++column) {
        const double p = law.probability[static_cast<std::size_t>(column)];
        if (p == 0.0) {
            continue;
        }
        int index = 0;
        // Runs from the last row down so that row 0 becomes the lowest digit, the one the decoding
        // below takes off first. With 4 classes, rows 1, 2, 3 give (3 * 4 + 2) * 4 + 1 = 57, and
        // 57 decodes to 1, 2, 3 again.
        for (int row = VISIBLE_ROWS - 1; row >= 0; --row) {
            index = index * classes.count + CellClass(opening, classes, KindAt(column, row));
        }
        chance[static_cast<std::size_t>(index)] += p;
    }
    std::vector<ClassColumn> out;
    for (int index = 0; index < combos; ++index) {
        if (chance[static_cast<std::size_t>(index)] == 0.0) {
            continue;
        }
        ClassColumn column;
        int rest = index;
        for (int row = 0; row < VISIBLE_ROWS; ++row) {
            column.cls[static_cast<std::size_t>(row)] = rest % classes.count;
            rest /= classes.count;
        }
        column.chance = chance[static_cast<std::size_t>(index)];
        out.push_back(column);
    }
    return out;
}

using State = std::uint64_t;  // live-line mask in the high half, points so far in the low half
// The mask is widened before the shift, since shifting a 32-bit value by 32 is undefined.
constexpr State Pack(std::uint32_t live, std::uint32_t points) {
    return (static_cast<State>(live) << 32) | points;
}

// The total-points law of `lines` lines given the first reel's opening, by carrying the set of
// lines whose run is still unbroken and the points of the runs already ended, reel by reel.
void AddOpeningLaw(const Opening& opening, double weight, int lines,
                   const std::array<std::vector<ClassColumn>, REELS>& classLaws,
                   std::map<int, double>& total) {
    const CellClasses classes = ClassesFor(opening);
    std::array<int, MAX_LINES> block{};
    std::array<int, MAX_LINES> kind{};
    std::uint32_t live = 0;
    for (int line = 0; line < lines; ++line) {
        // Entry 0 of a pattern is the line's row on the first reel, which settles the block and
        // kind its run must keep.
        const int row = LinePattern::allLinePattern[static_cast<std::size_t>(line)][0];
        block[static_cast<std::size_t>(line)] = opening.blockOfRow[static_cast<std::size_t>(row)];
        if (block[static_cast<std::size_t>(line)] != kNoBlock) {
            kind[static_cast<std::size_t>(line)] =
                opening
                    .kindOfBlock[static_cast<std::size_t>(block[static_cast<std::size_t>(line)])];
            // One bit per line, so the number of lines must not exceed 32. Lines without a block
            // stay out of the mask and add no points.
            live |= 1u << line;
        }
    }
    // Starting from the opening's weight rather than 1 makes every chance below a share of the
    // whole spin, so the openings can simply add into `total`.
    std::unordered_map<State, double> states{{Pack(live, 0), weight}};
    auto pointsOf = [&](std::uint32_t ended, int matches) {
        std::uint32_t points = 0;
        for (; ended != 0; ended &= ended - 1) {
            const int line = std::countr_zero(ended);
            points +=
                static_cast<std::uint32_t>(Points(matches, kind[static_cast<std::size_t>(line)]));
        }
        return points;
    };
    for (int reel = 1; reel < REELS; ++reel) {
        const auto& law = classLaws[static_cast<std::size_t>(reel)];
        // Which lines go on through each class column of this reel.
        std::vector<std::uint32_t> through(law.size(), 0);
        // Worked out once per reel because it depends on the column alone, not on the state.
        for (std::size_t c = 0; c < law.size(); ++c) {
            for (int line = 0; line < lines; ++line) {
                const int row = LinePattern::allLinePattern[static_cast<std::size_t>(line)]
                                                           [static_cast<std::size_t>(reel)];
                const int cls = law[c].cls[static_cast<std::size_t>(row)];
                // A wild also sets the bit of a line that never started. That does no harm, as the
                // state's mask is applied before the result is used.
                if (cls == classes.wild || cls == block[static_cast<std::size_t>(line)]) {
                    through[c] |= 1u << line;
                }
            }
        }
        std::unordered_map<State, double> next;
        next.reserve(states.size() * 4);
        for (const auto& [state, p] : states) {
            const auto mask = static_cast<std::uint32_t>(state >> 32);
            const auto points = static_cast<std::uint32_t>(state & 0xffffffffu);
            // With no run left the points are final, so the chance is booked now and not carried
            // on, which also keeps it from being counted again after the last reel.
            if (mask == 0) {
                total[static_cast<int>(points)] += p;
                continue;
            }
            for (std::size_t c = 0; c < law.size(); ++c) {
                const std::uint32_t goesOn = mask & through[c];
                // A run broken on this reel has matched `reel` symbols.
                const std::uint32_t added = pointsOf(mask & ~goesOn, reel);
                // Different columns can lead to the same lines and points; their chances add up in
                // one state, which keeps the map small.
                next[Pack(goesOn, points + added)] += p * law[c].chance;
            }
        }
        states = std::move(next);
    }
    // Lines still live here matched on all the reels and are paid for the full length.
    for (const auto& [state, p] : states) {
        const auto mask = static_cast<std::uint32_t>(state >> 32);
        const auto points = static_cast<std::uint32_t>(state & 0xffffffffu);
        total[static_cast<int>(points + pointsOf(mask, REELS))] += p;
    }
}

}  // namespace

double WinLaw::Mean() const {
    double mean = 0.0;
    for (const auto& [points, p] : chanceOfPoints) {
        mean += points * p;
    }
    return mean;
}

// Chances of 0.9 for 0 points and 0.1 for 10 have mean 1 and variance 0.9 * 1 + 0.1 * 81 = 9.
double WinLaw::Variance() const {
    const double mean = Mean();
    double variance = 0.0;
    for (const auto& [points, p] : chanceOfPoints) {
        variance += (points - mean) * (points - mean) * p;
    }
    return variance;
}

double WinLaw::ChanceOfAnyWin() const {
    return ChanceBetween(0, std::numeric_limits<int>::max());
}

// The lower end is excluded and the upper included, so neighbouring ranges can share a limit: a
// total of 10 falls in 0 to 10, not in 10 to 20. ChanceOfAnyWin relies on this to leave out a
// total of 0.
double WinLaw::ChanceBetween(int above, int upTo) const {
    double chance = 0.0;
    for (const auto& [points, p] : chanceOfPoints) {
        if (points > above && points <= upTo) {
            chance += p;
        }
    }
    return chance;
}

// Reel numbers start at 1 while the array starts at 0. An exception from VisibleColumnLaw passes
// through to the caller.
ReelLaws MachineReelLaws() {
    ReelLaws reels;
    for (int reel = 0; reel < REELS; ++reel) {
        reels[static_cast<std::size_t>(reel)] = VisibleColumnLaw(reel + 1);
    }
    return reels;
}

// The results follow the order of `lineCounts`, repeats included. Each count must lie in 1 to
// MAX_LINES, because it bounds the indexing of the per-line arrays.
std::vector<WinLaw> LineWinLaws(const ReelLaws& reels, const std::vector<int>& lineCounts) {
    const Interchange interchange(reels);
    std::map<Opening, double> openings;
    for (int column = 0; column < COLUMNS; ++column) {
        const double p = reels[0].probability[static_cast<std::size_t>(column)];
        if (p != 0.0) {
            openings[interchange.Canonical(column)] += p;
        }
    }
    double reelError = 0.0;
    for (const ColumnLaw& law : reels) {
        reelError += law.errorBound;
    }
    std::vector<WinLaw> laws;
    std::vector<int> wanted = lineCounts;
    if (wanted.empty()) {
        for (int lines = 1; lines <= MAX_LINES; ++lines) {
            wanted.push_back(lines);
        }
    }
    for (const int lines : wanted) {
        WinLaw law;
        law.lines = lines;
        for (const auto& [opening, weight] : openings) {
            // Entry 0 stays empty, as the opening already stands for the first reel.
            std::array<std::vector<ClassColumn>, REELS> classLaws;
            for (int reel = 1; reel < REELS; ++reel) {
                classLaws[static_cast<std::size_t>(reel)] =
                    ClassLaw(opening, reels[static_cast<std::size_t>(reel)]);
            }
            AddOpeningLaw(opening, weight, lines, classLaws, law.chanceOfPoints);
        }
        // The grid's law is within the sum of the reels' bounds; the sums of positive terms
        // here add a relative rounding far below it.
        law.errorBound = reelError + 1e-13;
        laws.push_back(std::move(law));
    }
    return laws;
}

double ChanceOfSpecialCount(const ReelLaws& reels, int kind, int atLeast) {
    std::array<double, REELS + 1> count{};
    count[0] = 1.0;
    for (const ColumnLaw& law : reels) {
        const double shows = law.ShowsKind(kind);
        // Goes downwards so that count[n - 1] still holds its value from before this reel;
        // upwards, one reel could be counted several times. Two reels at 0.5 turn 1 into 0.5, 0.5
        // and then 0.25, 0.5, 0.25.
        for (int n = REELS; n >= 0; --n) {
            count[static_cast<std::size_t>(n)] =
                count[static_cast<std::size_t>(n)] * (1.0 - shows) +
                (n > 0 ? count[static_cast<std::size_t>(n - 1)] * shows : 0.0);
        }
    }
    double chance = 0.0;
    // `atLeast` must not be negative, since it is used as an index; above REELS the loop does not
    // run and the chance is 0.
    for (int n = atLeast; n <= REELS; ++n) {
        chance += count[static_cast<std::size_t>(n)];
    }
    return chance;
}

}  // namespace paysheet
