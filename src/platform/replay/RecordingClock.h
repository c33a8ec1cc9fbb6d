#pragma once

#include "platform/clock/Clock.h"
#include "platform/replay/SessionRecorder.h"

namespace platform {

// The real clock, each of its readings noted for the recording (the timed bonus and the
// ledger's instants depend on them).
class RecordingClock : public Clock {
  public:
    RecordingClock(const Clock& real, SessionRecorder& recorder)
        : real_(real), recorder_(recorder) {}

    DateTime Now() const override {
        const DateTime now = real_.Now();
        recorder_.NoteClockRead(now.utcTicks());
        return now;
    }

  private:
    const Clock& real_;
    SessionRecorder& recorder_;
};

}  // namespace platform
