#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace platform {

// A class-wide value that belongs to one run of the game: declared `static thread_local T name;`
// in its class and defined beside the class's code as
//   thread_local T Class::name = platform::RunValue(name, start);
// (or the same line in an unnamed namespace). Each thread has its own copy, so two threads can each
// play a run side by side. Every run value a thread has touched goes back to `start` whenever a
// RunScope opens or closes on that thread, so no list of them is kept by hand and a new one cannot
// be left out of it.
template <class T>
T RunValue(T& self, T start);

// Puts every run value this thread has touched back to its start (RunScope does it).
void RestartRunValues();

namespace run_detail {
void AddRestart(std::function<void()> restart);
}  // namespace run_detail

template <class T>
T RunValue(T& self, T start) {
    // Rebuilt in place rather than assigned: some run values refuse plain assignment (the
    // balance changes only through its own operation).
    run_detail::AddRestart([&self, start] {
        std::destroy_at(&self);
        std::construct_at(&self, start);
    });
    return start;
}

}  // namespace platform
