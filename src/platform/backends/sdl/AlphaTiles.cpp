/*
 * Sorts a picture's pixels into squares by their alpha, then answers whether a rectangle is opaque
 * without reading pixels again. Of scans the surface once and builds a table of running totals
 * from the result; OpaqueOver needs just four entries of that table, whatever the rectangle's
 * size.
 */
#include "platform/backends/sdl/AlphaTiles.h"

#include <SDL.h>

#include <algorithm>

namespace platform {

std::shared_ptr<const AlphaTiles> AlphaTiles::Of(const SDL_Surface& argb) {
    if (argb.format == nullptr || argb.format->format != SDL_PIXELFORMAT_ARGB8888 || argb.w <= 0 ||
        argb.h <= 0) {
        return nullptr;
    }
    auto tiles = std::make_shared<AlphaTiles>();
    // Rounds up so that a partial square at the edge counts: 40 pixels across make 3 columns, the
    // last covering 8.
    tiles->columns_ = (argb.w + kSize - 1) / kSize;
    tiles->rows_ = (argb.h + kSize - 1) / kSize;
    // Per square: whether any pixel shows and whether any lets through.
    std::vector<std::uint8_t> shows(static_cast<std::size_t>(tiles->columns_ * tiles->rows_), 0);
    std::vector<std::uint8_t> clear(shows.size(), 0);
    for (int y = 0; y < argb.h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found by bytes before the
        // cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) +
                                                          y * argb.pitch);
        const std::size_t base = static_cast<std::size_t>((y / kSize) * tiles->columns_);
        for (int x = 0; x < argb.w; ++x) {
            const Uint32 alpha = row[x] >> 24;
            const std::size_t at = base + static_cast<std::size_t>(x / kSize);
            shows[at] |= alpha != 0 ? 1 : 0;
            clear[at] |= alpha != 0xffu ? 1 : 0;
        }
    }
    tiles->kinds_.resize(shows.size());
    for (std::size_t i = 0; i < shows.size(); ++i) {
        tiles->kinds_[i] = shows[i] == 0   ? Kind::Transparent
                           : clear[i] == 0 ? Kind::Opaque
                                           : Kind::Mixed;
        tiles->anyTransparent_ = tiles->anyTransparent_ || shows[i] == 0;
    }
    const int stride = tiles->columns_ + 1;
    const auto at = [stride](int column, int row) {
        return static_cast<std::size_t>(row * stride + column);
    };
    // The extra first row and column stay zero, so the sums need no special case at the edges.
    tiles->opaqueBefore_.assign(static_cast<std::size_t>(stride * (tiles->rows_ + 1)), 0);
    for (int r = 0; r < tiles->rows_; ++r) {
        for (int c = 0; c < tiles->columns_; ++c) {
            // The totals above and to the left both include the diagonal one, so it is subtracted
            // once.
            tiles->opaqueBefore_[at(c + 1, r + 1)] =
                (tiles->at(c, r) == Kind::Opaque ? 1 : 0) + tiles->opaqueBefore_[at(c, r + 1)] +
                tiles->opaqueBefore_[at(c + 1, r)] - tiles->opaqueBefore_[at(c, r)];
        }
    }
    return tiles;
}

bool AlphaTiles::OpaqueOver(int x, int y, int w, int h) const {
    if (w <= 0 || h <= 0 || x < 0 || y < 0) {
        return false;
    }
    const int c0 = x / kSize;
    const int r0 = y / kSize;
    // The end column is exclusive: x = 10 and w = 10 reach pixel 19, giving columns 0 up to but
    // not including 2.
    const int c1 = (x + w - 1) / kSize + 1;
    const int r1 = (y + h - 1) / kSize + 1;
    if (c1 > columns_ || r1 > rows_) {
        return false;
    }
    const int stride = columns_ + 1;
    const auto at = [stride](int column, int row) {
        return static_cast<std::size_t>(row * stride + column);
    };
    const int opaque = opaqueBefore_[at(c1, r1)] - opaqueBefore_[at(c0, r1)] -
                       opaqueBefore_[at(c1, r0)] + opaqueBefore_[at(c0, r0)];
    // Each square touched must be wholly opaque, so a see-through pixel just outside the
    // rectangle, in a square it touches, also gives false.
    return opaque == (c1 - c0) * (r1 - r0);
}

}  // namespace platform
