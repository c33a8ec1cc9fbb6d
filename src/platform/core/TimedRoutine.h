#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace platform {

// A routine of a component that runs across frames (a C++20 coroutine).
//
// Timing contract:
// - Starting a routine runs it at once, up to its first wait.
// - `co_await WaitForSeconds{s}` resumes in the first frame in which the frame times that have
//   passed since the wait began add up to s (60 fps: a 0.5 s wait begun in frame N resumes in
//   frame N + 30). A wait of 0 s lasts until the next frame.
// - `co_await WaitForFrame{}` resumes in the next frame.
// - Routines resume after every component's Update of that frame, in the order they were
//   started, and before the delayed calls that are due.
// - A routine belongs to the component that started it. It ends when it returns, when it is
//   stopped (by name, as an object, or all of the component's), when its object is deactivated
//   or destroyed. It never outlives its component.
class TimedRoutine {
  public:
    struct promise_type {
        double waitSeconds = 0.0;

        TimedRoutine get_return_object() {
            return TimedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedRoutine() = default;
    explicit TimedRoutine(Handle handle) : handle_(handle) {}
    TimedRoutine(TimedRoutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    TimedRoutine& operator=(TimedRoutine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    TimedRoutine(const TimedRoutine&) = delete;
    TimedRoutine& operator=(const TimedRoutine&) = delete;
    ~TimedRoutine() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle handle) const noexcept {
        handle.promise().waitSeconds = seconds > 0.0f ? seconds : 0.0;
    }
    void await_resume() const noexcept {}
};

struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedRoutine::Handle handle) const noexcept {
        handle.promise().waitSeconds = 0.0;
    }
    void await_resume() const noexcept {}
};

// Identifies a started routine, for stopping it as an object. Zero means none.
struct RoutineId {
    unsigned long long value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace platform
