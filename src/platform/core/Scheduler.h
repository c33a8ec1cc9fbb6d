#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TimedRoutine.h"

namespace platform {

class Component;

// Runs the routines and delayed calls of all components. Waits are counted in frame times:
// each frame after the one in which a wait began subtracts its frame time, and the wait is
// over when what is left is (within float noise) zero.
class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    RoutineId Start(Component& owner, std::string name, TimedRoutine routine,
                    unsigned long long frame);
    void Stop(const Component& owner, std::string_view name);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;

    void Invoke(Component& owner, std::string name, double seconds, std::function<void()> fn,
                unsigned long long frame);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // The routine phase of a frame, then the delayed calls that are due.
    void RunRoutines(double deltaTime, unsigned long long frame);
    void RunDelayedCalls(double deltaTime, unsigned long long frame);
    // Drops everything the component owns (when it is destroyed).
    void Forget(const Component& owner);

    std::size_t routineCount() const;

  private:
    struct Routine {
        RoutineId id;
        Component* owner;
        std::string name;
        TimedRoutine::Handle handle;
        double remaining = 0.0;
        unsigned long long waitFrame = 0;
        bool alive = true;
        bool running = false;
    };
    struct DelayedCall {
        Component* owner;
        std::string name;
        std::function<void()> fn;
        double remaining;
        unsigned long long waitFrame;
        bool alive = true;
    };

    void Resume(std::size_t index, unsigned long long frame);
    void Kill(Routine& routine);
    void Compact();

    std::vector<Routine> routines_;
    std::vector<DelayedCall> calls_;
    unsigned long long nextId_ = 1;
    int depth_ = 0;  // > 0 while routines or calls are being run: removal is deferred
};

}  // namespace platform
