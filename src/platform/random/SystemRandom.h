#pragma once

#include <cstdint>
#include <random>

#include "platform/random/Random.h"

namespace platform {

// The real generator: a 64-bit Mersenne Twister. Unseeded it draws its seed from the system's
// entropy; seed() tells which, so any run can be repeated with --seed.
class SystemRandom : public Random {
  public:
    SystemRandom();
    explicit SystemRandom(std::uint64_t seed);

    int Range(int minInclusive, int maxExclusive) override;
    std::uint64_t seed() const { return seed_; }

  private:
    std::uint64_t seed_;
    std::mt19937_64 engine_;
};

}  // namespace platform
