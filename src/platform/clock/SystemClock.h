#pragma once

#include "platform/clock/Clock.h"

namespace platform {

// The operating system's wall clock, to the full 100 ns tick.
class SystemClock : public Clock {
  public:
    DateTime Now() const override;
};

}  // namespace platform
