/*
 * Answers draws from a queue of scripted values, then from the fallback generator if there is one.
 * Failures are collected and also printed, and the draw still returns a value inside its range.
 */
#include "platform/random/ScriptedRandom.h"

#include <cstdio>

namespace platform {

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Counted from 1, fallback draws included and empty ranges not.
    ++drawCount_;
    const std::string draw = "scripted draw " + std::to_string(drawCount_) + " Range(" +
                             std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) +
                             ")";
    if (queue_.empty()) {
        if (fallback_) {
            return fallback_->Range(minInclusive, maxExclusive);
        }
        errors_.push_back(draw + ": nothing left in the script");
    } else {
        const int value = queue_.front();
        // Removed before the check, so a bad value is used up: a scripted 3 for Range(0, 3) is
        // recorded and 0 returned.
        queue_.pop_front();
        if (value >= minInclusive && value < maxExclusive) {
            return value;
        }
        errors_.push_back(draw + ": the scripted value " + std::to_string(value) +
                          " is outside the range");
    }
    // Said at once as well, so the failing draw shows up next to whatever it broke.
    std::fprintf(stderr, "%s\n", errors_.back().c_str());
    return minInclusive;
}

}  // namespace platform
