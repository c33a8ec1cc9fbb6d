#pragma once

#include <algorithm>

namespace platform {

// A rectangle of whole screen pixels, origin top-left (as the renderer counts them).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    friend constexpr bool operator==(PixelRect, PixelRect) = default;

    // The pixels both have; empty when they share none.
    static PixelRect Intersection(PixelRect a, PixelRect b) {
        const int x0 = std::max(a.x, b.x);
        const int y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.right(), b.right());
        const int y1 = std::min(a.bottom(), b.bottom());
        return x1 > x0 && y1 > y0 ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    static PixelRect Bounds(PixelRect a, PixelRect b) {
        if (a.empty()) {
            return b;
        }
        if (b.empty()) {
            return a;
        }
        const int x0 = std::min(a.x, b.x);
        const int y0 = std::min(a.y, b.y);
        return {x0, y0, std::max(a.right(), b.right()) - x0, std::max(a.bottom(), b.bottom()) - y0};
    }
    bool Overlaps(PixelRect other) const { return !Intersection(*this, other).empty(); }
    bool Contains(PixelRect inner) const {
        return inner.empty() || (inner.x >= x && inner.y >= y && inner.right() <= right() &&
                                 inner.bottom() <= bottom());
    }
};

}  // namespace platform
