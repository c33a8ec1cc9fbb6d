#pragma once

#include "platform/Services.h"

namespace platform {

// One run of the game on the thread that plays it, from before its engine is built to after
// the engine is gone. Opening it installs the run's services for this thread and starts every
// run value (see RunValue) afresh; closing it takes the services away and starts the values
// afresh again, so nothing of a finished run reaches the next one. Two threads may each have
// a run open; one thread has at most one (a second is a programming error and stops the
// program). Threads of their own that a service starts (HTTP, adverts) never see the run: they
// are handed what they need when they are made.
class RunScope {
  public:
    explicit RunScope(const ServiceSet& services);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    // Whether this thread has a run open.
    static bool open();
};

}  // namespace platform
