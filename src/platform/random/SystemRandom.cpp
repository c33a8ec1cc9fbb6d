#include "platform/random/SystemRandom.h"

#include <limits>

namespace platform {
namespace {

std::uint64_t SeedFromEntropy() {
    std::random_device entropy;
    return (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
}

}  // namespace

SystemRandom::SystemRandom() : SystemRandom(SeedFromEntropy()) {}

SystemRandom::SystemRandom(std::uint64_t seed) : seed_(seed), engine_(seed) {}

int SystemRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Reduced by hand rather than with std::uniform_int_distribution, whose output differs
    // between standard libraries: a seeded run must give the same draws on every platform.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                          static_cast<std::int64_t>(minInclusive));
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) {  // rejection keeps every value equally likely
        draw = engine_();
    }
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(draw % span));
}

}  // namespace platform
