#include "platform/backends/sdl/DirtyRegion.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace platform::DirtyRegion {
namespace {

// Two rectangles are drawn as one when their bounds add at most this many pixels to the ones
// they hold: each rectangle costs a pass over the draw list and, for the pictures it reaches, a
// call into the renderer, but joining far ones draws all that lies between them.
constexpr long long kJoinWastePixels = 4096;

struct OwnerHash {
    std::size_t operator()(const DrawCommand& c) const {
        std::size_t h = std::hash<unsigned long long>{}(c.object);
        h ^= (static_cast<std::size_t>(c.part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
        h ^= (static_cast<std::size_t>(c.index) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
        return h;
    }
};
struct OwnerEqual {
    bool operator()(const DrawCommand& a, const DrawCommand& b) const { return a.SameOwner(b); }
};

// The largest band of `rect` along one edge that `cover` hides, by halving: a band is hidden
// only if every shorter one is.
int HiddenBand(const DrawCommand& cover, PixelRect rect, bool vertical, bool fromStart) {
    const int length = vertical ? rect.h : rect.w;
    const auto band = [&](int size) {
        PixelRect b = rect;
        if (vertical) {
            b.h = size;
            b.y = fromStart ? rect.y : rect.bottom() - size;
        } else {
            b.w = size;
            b.x = fromStart ? rect.x : rect.right() - size;
        }
        return b;
    };
    int hidden = 0;
    for (int low = 1, high = length; low <= high;) {
        const int size = low + (high - low) / 2;
        if (cover.Hides(band(size))) {
            hidden = size;
            low = size + 1;
        } else {
            high = size - 1;
        }
    }
    return hidden;
}

// What is left of `rect`, a rectangle of frame[index], once the edges that unchanged commands
// drawn after it hide are taken off: those pixels are the same in both frames whatever lies
// under them (each such command is in both frames, alike, and after the same ones).
PixelRect Unhidden(PixelRect rect, const std::vector<DrawCommand>& frame, std::size_t index,
                   const std::vector<bool>& unchanged) {
    for (bool trimmed = true; trimmed && !rect.empty();) {
        trimmed = false;
        for (std::size_t j = index + 1; j < frame.size() && !rect.empty(); ++j) {
            const DrawCommand& cover = frame[j];
            if (!unchanged[j] || !cover.target.Overlaps(rect)) {
                continue;
            }
            if (cover.Hides(rect)) {
                return PixelRect{};
            }
            const int top = HiddenBand(cover, rect, true, true);
            rect.y += top;
            rect.h -= top;
            const int bottom = HiddenBand(cover, rect, true, false);
            rect.h -= bottom;
            const int left = HiddenBand(cover, rect, false, true);
            rect.x += left;
            rect.w -= left;
            const int right = HiddenBand(cover, rect, false, false);
            rect.w -= right;
            trimmed = trimmed || top + bottom + left + right > 0;
        }
    }
    return rect;
}

void Add(std::vector<PixelRect>& rects, PixelRect rect, PixelRect screen,
         const std::vector<DrawCommand>& frame, std::size_t index,
         const std::vector<bool>& unchanged) {
    const PixelRect on = Unhidden(PixelRect::Intersection(rect, screen), frame, index, unchanged);
    if (!on.empty()) {
        rects.push_back(on);
    }
}

// Of a sequence, which entries belong to one longest strictly increasing run (the commands that
// kept their order; the others moved in the drawing order).
std::vector<bool> LongestIncreasing(const std::vector<std::size_t>& values) {
    std::vector<std::size_t> tails;  // index into values of the last entry of each run length
    std::vector<std::size_t> before(values.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), values[i],
                             [&](std::size_t t, std::size_t v) { return values[t] < v; });
        if (at != tails.begin()) {
            before[i] = *(at - 1);
        }
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> kept(values.size(), false);
    for (std::size_t i = tails.empty() ? values.size() : tails.back(); i < values.size();
         i = before[i]) {
        kept[i] = true;
    }
    return kept;
}

long long Waste(PixelRect a, PixelRect b) {
    const long long held = a.area() + b.area() - PixelRect::Intersection(a, b).area();
    return PixelRect::Bounds(a, b).area() - held;
}

bool WorthJoining(PixelRect a, PixelRect b) {
    return Waste(a, b) <= kJoinWastePixels;
}

}  // namespace

std::vector<PixelRect> Between(const std::vector<DrawCommand>& previous,
                               const std::vector<DrawCommand>& current, PixelRect screen) {
    std::unordered_map<DrawCommand, std::size_t, OwnerHash, OwnerEqual> before;
    before.reserve(previous.size());
    for (std::size_t i = 0; i < previous.size(); ++i) {
        before.emplace(previous[i], i);
    }
    std::vector<bool> matched(previous.size(), false);
    std::vector<std::size_t> oldIndex;  // of the commands in both frames, in the new order
    std::vector<std::size_t> newIndex;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const auto found = before.find(current[i]);
        if (found == before.end() || matched[found->second]) {
            continue;  // new
        }
        matched[found->second] = true;
        oldIndex.push_back(found->second);
        newIndex.push_back(i);
    }
    // Unchanged: in both frames, alike, and still after the same ones.
    const std::vector<bool> kept = LongestIncreasing(oldIndex);
    std::vector<bool> unchangedNow(current.size(), false);
    std::vector<bool> unchangedBefore(previous.size(), false);
    for (std::size_t k = 0; k < oldIndex.size(); ++k) {
        if (kept[k] && previous[oldIndex[k]].SameLook(current[newIndex[k]])) {
            unchangedNow[newIndex[k]] = true;
            unchangedBefore[oldIndex[k]] = true;
        }
    }
    std::vector<PixelRect> rects;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (!unchangedNow[i]) {  // new, changed or moved in the order: where it is now
            Add(rects, current[i].target, screen, current, i, unchangedNow);
        }
    }
    for (std::size_t i = 0; i < previous.size(); ++i) {
        if (!unchangedBefore[i]) {  // gone, changed or moved: where it was
            Add(rects, previous[i].target, screen, previous, i, unchangedBefore);
        }
    }
    Settle(rects, current, screen);
    return rects;
}

void Settle(std::vector<PixelRect>& rects, const std::vector<DrawCommand>& commands,
            PixelRect screen) {
    std::vector<PixelRect> whole;  // of the commands only ever drawn whole, the part on screen
    for (const DrawCommand& c : commands) {
        if (!c.exactInPart()) {
            const PixelRect on = PixelRect::Intersection(c.target, screen);
            if (!on.empty()) {
                whole.push_back(on);
            }
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (PixelRect& rect : rects) {
            for (const PixelRect& w : whole) {
                if (rect.Overlaps(w) && !rect.Contains(w)) {
                    rect = PixelRect::Bounds(rect, w);
                    changed = true;
                }
            }
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size();) {
                if (rects[i].Contains(rects[j]) || WorthJoining(rects[i], rects[j])) {
                    rects[i] = PixelRect::Bounds(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                } else if (rects[j].Contains(rects[i])) {
                    rects[i] = rects[j];
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                } else {
                    ++j;
                }
            }
        }
    }
}

}  // namespace platform::DirtyRegion
