/*
 * Keeps one list of coroutines it owns and one of pending callbacks, and counts their waits down
 * frame by frame. Start runs a coroutine to its first wait; RunRoutines later resumes it as each
 * wait ends, while RunDelayedCalls fires a callback once. Stopping or cancelling marks entries
 * dead, and Compact erases them when no loop or routine further up the stack depends on their
 * indices, which depth_ tracks. Frame numbers must rise between calls, or no wait counts down.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

namespace platform {
namespace {
// Float frame times and waits never add up exactly; anything below this is "zero".
constexpr double kWaitTolerance = 1e-5;
}  // namespace

Scheduler::~Scheduler() {
    for (auto& r : routines_) {
        if (r.handle) {
            r.handle.destroy();
        }
    }
}

RoutineId Scheduler::Start(Component& owner, std::string name, TimedRoutine routine,
                           unsigned long long frame) {
    // Ownership of the coroutine frame moves here, so from now on Kill or the destructor has to
    // destroy it.
    TimedRoutine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    const RoutineId id{nextId_++};
    routines_.push_back({id, &owner, std::move(name), handle, 0.0, frame});
    // The first step may already finish the routine and erase its entry; the returned id then
    // matches nothing, which Stop accepts.
    Resume(routines_.size() - 1, frame);
    return id;
}

void Scheduler::Resume(std::size_t index, unsigned long long frame) {
    TimedRoutine::Handle handle = routines_[index].handle;
    // Marks the coroutine as executing, so that a Stop from inside it leaves the frame intact
    // until it has suspended.
    routines_[index].running = true;
    ++depth_;
    handle.resume();  // may start other routines: `routines_` may grow, so index again below
    --depth_;
    Routine& r = routines_[index];
    r.running = false;
    // Covers both a routine that returned and one that was stopped during this step; running is
    // false by now, so Kill can destroy the frame.
    if (!r.alive || handle.done()) {
        Kill(r);
    } else {
        r.remaining = handle.promise().waitSeconds;
        r.waitFrame = frame;
    }
    if (depth_ == 0) {
        Compact();
    }
}

void Scheduler::Kill(Routine& r) {
    r.alive = false;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // just marked dead and Resume finishes the job. Clearing the handle prevents a second destroy.
    if (r.handle && !r.running) {
        r.handle.destroy();
        r.handle = {};
    }
}

void Scheduler::Compact() {
    // A dead entry that still has its handle is waiting for Resume to destroy it and must stay.
    // Erasing keeps the order of the rest, and with it the order of resumption.
    std::erase_if(routines_, [](const Routine& r) { return !r.alive && !r.handle; });
    std::erase_if(calls_, [](const DelayedCall& c) { return !c.alive; });
}

void Scheduler::Stop(const Component& owner, std::string_view name) {
    for (auto& r : routines_) {
        if (r.alive && r.owner == &owner && r.name == name) {
            Kill(r);
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

void Scheduler::Stop(RoutineId id) {
    for (auto& r : routines_) {
        if (r.alive && r.id == id) {
            Kill(r);
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& r : routines_) {
        if (r.alive && r.owner == &owner) {
            Kill(r);
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

bool Scheduler::IsRunning(const Component& owner, std::string_view name) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const Routine& r) {
        return r.alive && r.owner == &owner && r.name == name;
    });
}

void Scheduler::Invoke(Component& owner, std::string name, double seconds, std::function<void()> fn,
                       unsigned long long frame) {
    calls_.push_back({&owner, std::move(name), std::move(fn), std::max(0.0, seconds), frame});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : calls_) {
        if (c.owner == &owner && c.name == name) {
            c.alive = false;
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

void Scheduler::CancelAllInvokes(const Component& owner) {
    for (auto& c : calls_) {
        if (c.owner == &owner) {
            c.alive = false;
        }
    }
    if (depth_ == 0) {
        Compact();
    }
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return c.alive && c.owner == &owner && c.name == name;
    });
}

void Scheduler::RunRoutines(double deltaTime, unsigned long long frame) {
    // Routines started during this phase began their wait in this frame and are not due.
    const std::size_t count = routines_.size();
    // Holding depth_ above zero stops a nested Resume or Stop from compacting, which would shift
    // entries under index i.
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
        Routine& r = routines_[i];
        // A wait begun in frame 7 is skipped in frame 7. With 0.1 s to wait and frames of 0.05 s,
        // frame 8 leaves 0.05, frame 9 leaves about zero, and the routine resumes.
        if (!r.alive || r.waitFrame >= frame) {
            continue;
        }
        r.remaining -= deltaTime;
        if (r.remaining <= kWaitTolerance) {
            Resume(i, frame);
        }
    }
    --depth_;
    Compact();
}

void Scheduler::RunDelayedCalls(double deltaTime, unsigned long long frame) {
    const std::size_t count = calls_.size();
    ++depth_;
    for (std::size_t i = 0; i < count; ++i) {
        if (!calls_[i].alive || calls_[i].waitFrame >= frame) {
            continue;
        }
        calls_[i].remaining -= deltaTime;
        if (calls_[i].remaining <= kWaitTolerance) {
            // Cleared before the call, so IsInvoking is already false inside it and the callback
            // may schedule itself again under the same name.
            calls_[i].alive = false;
            auto fn = std::move(calls_[i].fn);  // the call may add calls: `calls_` may grow
            fn();
        }
    }
    --depth_;
    Compact();
}

void Scheduler::Forget(const Component& owner) {
    StopAll(owner);
    CancelAllInvokes(owner);
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const Routine& r) { return r.alive; }));
}

}  // namespace platform
