#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/replay/Recording.h"

namespace platform {

// The clock of a recorded session: gives back its readings in the order they were made. A game
// that reads it more often than the session did has already gone another way; it is then given
// the last reading again, and the count of those extra readings says so.
class ReplayClock : public Clock {
  public:
    explicit ReplayClock(const Recording& recording);

    DateTime Now() const override;
    std::size_t extraReads() const { return extra_; }
    std::size_t readsLeft() const { return readings_.size() - next_; }

  private:
    std::vector<std::int64_t> readings_;
    mutable std::size_t next_ = 0;
    mutable std::size_t extra_ = 0;
};

}  // namespace platform
