#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// The game's single source of uniform random integers.
class Random {
  public:
    virtual ~Random() = default;
    // A uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

}  // namespace platform
