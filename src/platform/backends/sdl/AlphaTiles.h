#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace platform {

// Which squares of a picture are wholly transparent, wholly opaque or neither. Blending a wholly
// transparent pixel leaves what is behind it exactly as it was, so those squares need not be
// drawn at all: a frame around the reels is mostly the hole it frames.
class AlphaTiles {
  public:
    static constexpr int kSize = 16;  // pixels on a side
    enum class Kind : std::uint8_t { Transparent, Mixed, Opaque };

    // Of a picture in 32-bit ARGB; nullptr for any other format or an empty picture.
    static std::shared_ptr<const AlphaTiles> Of(const SDL_Surface& argb);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    Kind at(int column, int row) const {
        return kinds_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(column)];
    }
    bool anyTransparent() const { return anyTransparent_; }
    // Whether every pixel of the picture's rectangle `x, y, w, h` (its own pixels, inside it) is
    // opaque, as far as whole squares tell.
    bool OpaqueOver(int x, int y, int w, int h) const;

  private:
    int columns_ = 0;
    int rows_ = 0;
    bool anyTransparent_ = false;
    std::vector<Kind> kinds_;
    // Opaque squares above and to the left of each corner, (columns + 1) x (rows + 1).
    std::vector<int> opaqueBefore_;
};

}  // namespace platform
