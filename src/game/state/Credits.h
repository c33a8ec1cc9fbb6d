#pragma once

// Credit arithmetic: amounts are 64-bit integers that stop at their ends instead of wrapping.

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

inline constexpr std::int64_t kMostCredits = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t kLeastCredits = std::numeric_limits<std::int64_t>::min();

// A float amount as whole credits: truncated toward zero, stopping at the 64-bit limits.
inline std::int64_t CreditsOf(float amount) {
    if (std::isnan(amount)) {
        return 0;
    }
    // 2^63 is exact as a float; anything at or past it does not fit.
    constexpr float kLimit = 9223372036854775808.0f;
    if (amount >= kLimit) {
        return kMostCredits;
    }
    if (amount <= -kLimit) {
        return kLeastCredits;
    }
    return static_cast<std::int64_t>(amount);
}

inline std::int64_t AddCredits(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? kMostCredits : kLeastCredits;
    }
    return sum;
}

inline std::int64_t SubtractCredits(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? kMostCredits : kLeastCredits;
    }
    return difference;
}

inline std::int64_t MultiplyCredits(std::int64_t a, std::int64_t b) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? kLeastCredits : kMostCredits;
    }
    return product;
}

}  // namespace game
