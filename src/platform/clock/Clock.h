#pragma once

#include "platform/clock/DateTime.h"

namespace platform {

// The one source of the current instant for the game; read local fields through ToLocal().
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;
};

}  // namespace platform
