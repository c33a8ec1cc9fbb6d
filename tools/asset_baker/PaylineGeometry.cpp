#include "PaylineGeometry.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace baker {
namespace {

const auto& PATTERNS = game::LinePattern::allLinePattern;

// Row the line crosses `depth` reels in from `side` (depth 0: the reel at that edge).
int rowFrom(int line, Side side, int depth) {
    const auto& pattern = PATTERNS[static_cast<std::size_t>(line)];
    return pattern[static_cast<std::size_t>(side == Side::Left ? depth : REELS - 1 - depth)];
}

// Top rows first; among lines of one row, those heading upwards first, so that neighbouring
// ends lead into the reels without crossing.
bool above(int a, int b, Side side) {
    for (int depth = 0; depth < REELS; ++depth) {
        const int rowA = rowFrom(a, side, depth);
        const int rowB = rowFrom(b, side, depth);
        if (rowA != rowB) {
            return rowA > rowB;
        }
    }
    return a < b;
}

bool endsOnOtherRow(int line) {
    return rowFrom(line, Side::Left, 0) != rowFrom(line, Side::Right, 0);
}

struct EndLayout {
    std::array<int, LINES> leftSlot{};
    std::array<int, LINES> rightSlot{};
    std::array<Side, LINES> badge{};
};

EndLayout layOutEnds() {
    EndLayout layout;
    std::vector<int> left(LINES);
    std::iota(left.begin(), left.end(), 0);
    std::sort(left.begin(), left.end(), [](int a, int b) { return above(a, b, Side::Left); });

    // Left badges take the even slots. A line that ends on another row than it starts has no
    // partner among its neighbours on the right, so it is moved to an even slot here and
    // shows its badge on the left.
    const auto sameStart = [&](int a, int b) {
        return rowFrom(a, Side::Left, 0) == rowFrom(b, Side::Left, 0);
    };
    for (int slot = 1; slot < LINES; slot += 2) {
        const int line = left[static_cast<std::size_t>(slot)];
        if (!endsOnOtherRow(line)) {
            continue;
        }
        for (const int other : {slot - 1, slot + 1}) {
            if (other < LINES && sameStart(line, left[static_cast<std::size_t>(other)]) &&
                !endsOnOtherRow(left[static_cast<std::size_t>(other)])) {
                std::swap(left[static_cast<std::size_t>(slot)],
                          left[static_cast<std::size_t>(other)]);
                break;
            }
        }
    }
    for (int slot = 0; slot < LINES; ++slot) {
        const int line = left[static_cast<std::size_t>(slot)];
        layout.leftSlot[static_cast<std::size_t>(line)] = slot;
        layout.badge[static_cast<std::size_t>(line)] = slot % 2 == 0 ? Side::Left : Side::Right;
    }

    // Right ends: grouped by the last row; within a group the right-badge lines take the odd
    // slots when the counts allow it, so the right badges alternate with unmarked ends too.
    int next = 0;
    for (int row = ROWS - 1; row >= 0; --row) {
        std::vector<int> marked;
        std::vector<int> unmarked;
        for (int line = 0; line < LINES; ++line) {
            if (rowFrom(line, Side::Right, 0) != row) {
                continue;
            }
            (layout.badge[static_cast<std::size_t>(line)] == Side::Right ? marked : unmarked)
                .push_back(line);
        }
        const auto order = [](int a, int b) { return above(a, b, Side::Right); };
        std::sort(marked.begin(), marked.end(), order);
        std::sort(unmarked.begin(), unmarked.end(), order);
        const int size = static_cast<int>(marked.size() + unmarked.size());
        int oddSlots = 0;
        for (int slot = next; slot < next + size; ++slot) {
            oddSlots += slot % 2;
        }
        std::vector<int> group;
        if (oddSlots == static_cast<int>(marked.size())) {
            std::size_t m = 0;
            std::size_t u = 0;
            for (int slot = next; slot < next + size; ++slot) {
                group.push_back(slot % 2 == 1 ? marked[m++] : unmarked[u++]);
            }
        } else {
            group = marked;
            group.insert(group.end(), unmarked.begin(), unmarked.end());
            std::sort(group.begin(), group.end(), order);
        }
        for (const int line : group) {
            layout.rightSlot[static_cast<std::size_t>(line)] = next++;
        }
    }
    return layout;
}

const EndLayout& endLayout() {
    static const EndLayout layout = layOutEnds();
    return layout;
}

constexpr std::array<std::uint32_t, LINES> LINE_COLOURS{
    0xFF3B3B, 0x3BA0FF, 0x3BFF6E, 0xFFD23B, 0xFF3BF0, 0x3BFFF0, 0xFF8A1E,
    0xA05BFF, 0xB6FF3B, 0xFF6FA8, 0x1EC8A0, 0xFFB36F, 0x6F8CFF, 0xE8FF6F,
    0xFF4F7A, 0x6FFFB0, 0xC86FFF, 0xFFE66F, 0x4FD2FF, 0xFF7A4F,
};

}  // namespace

Point cellCentre(int reel, int row) {
    const double cellWidth = WINDOW_WIDTH / static_cast<double>(REELS);
    const double cellHeight = WINDOW_HEIGHT / static_cast<double>(ROWS);
    return {(reel + 0.5) * cellWidth, (ROWS - 1 - row + 0.5) * cellHeight};
}

double lineEndHeight(int line, Side side) {
    const EndLayout& layout = endLayout();
    const int slot = side == Side::Left ? layout.leftSlot[static_cast<std::size_t>(line)]
                                        : layout.rightSlot[static_cast<std::size_t>(line)];
    // The top and bottom ends keep their whole badge inside the window, clear of the frame.
    return LINE_END_MARGIN + (slot + 0.5) * (WINDOW_HEIGHT - 2.0 * LINE_END_MARGIN) / LINES;
}

Side badgeSide(int line) {
    return endLayout().badge[static_cast<std::size_t>(line)];
}

Rgba lineColour(int line) {
    return Rgba::hex(LINE_COLOURS[static_cast<std::size_t>(line)]);
}

}  // namespace baker
