#pragma once

#include "platform/clock/Clock.h"

namespace platform {

// A clock that moves only when told to; tests pin the instant and step it.
class SettableClock : public Clock {
  public:
    // Starts at 2026-01-01 00:00:00 UTC.
    SettableClock();
    explicit SettableClock(DateTime start) : now_(start) {}

    DateTime Now() const override { return now_; }
    void Set(DateTime instant) { now_ = instant; }
    void Advance(TimeSpan span) { now_ = now_ + span; }

  private:
    DateTime now_;
};

}  // namespace platform
