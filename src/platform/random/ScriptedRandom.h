#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/random/Random.h"
#include "platform/random/SystemRandom.h"

namespace platform {

// Draws that a test scripts in advance. Each non-empty Range() takes the next scripted value; an
// empty range returns its minimum without taking one, as the real generator does. A value outside
// the asked range, or a draw with nothing scripted and no fallback, is recorded in errors() and
// answered with the minimum so the run goes on; a fixture asserts errors() is empty at the end.
class ScriptedRandom : public Random {
  public:
    ScriptedRandom() = default;

    void Push(int value) { queue_.push_back(value); }
    void Push(std::initializer_list<int> values) { queue_.insert(queue_.end(), values); }
    // Once the script runs out, draw from a generator with this seed instead of failing.
    void EnableFallback(std::uint64_t seed) { fallback_ = std::make_unique<SystemRandom>(seed); }

    int Range(int minInclusive, int maxExclusive) override;

    std::size_t remaining() const { return queue_.size(); }
    const std::vector<std::string>& errors() const { return errors_; }
    void ClearErrors() { errors_.clear(); }

  private:
    std::deque<int> queue_;
    std::unique_ptr<SystemRandom> fallback_;
    std::vector<std::string> errors_;
    int drawCount_ = 0;
};

}  // namespace platform
