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

void Add(std::vector<PixelRect>& rects, PixelRect rect, PixelRect screen) {
    const PixelRect on = PixelRect::Intersection(rect, screen);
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
    std::vector<PixelRect> rects;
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
            Add(rects, current[i].target, screen);  // new
            continue;
        }
        matched[found->second] = true;
        oldIndex.push_back(found->second);
        newIndex.push_back(i);
    }
    for (std::size_t i = 0; i < previous.size(); ++i) {
        if (!matched[i]) {
            Add(rects, previous[i].target, screen);  // gone
        }
    }
    const std::vector<bool> kept = LongestIncreasing(oldIndex);
    for (std::size_t k = 0; k < oldIndex.size(); ++k) {
        const DrawCommand& was = previous[oldIndex[k]];
        const DrawCommand& is = current[newIndex[k]];
        if (!kept[k] || !was.SameLook(is)) {
            Add(rects, was.target, screen);
            Add(rects, is.target, screen);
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
