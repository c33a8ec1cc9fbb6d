/*
 * Measures frame times and sleeps to hold a target rate. BeginFrame must come before EndFrame,
 * which counts busy time from the start it stored.
 */
#include "platform/backends/sdl/FramePacer.h"

#include <algorithm>
#include <thread>

namespace platform {

float FramePacer::BeginFrame(int assumedRate) {
    const Clock::time_point now = Clock::now();
    if (!started_) {
        started_ = true;
        frameStart_ = now;
        nextSlot_ = now;
        lastFrameSeconds_ = 1.0 / std::max(1, assumedRate);
        return static_cast<float>(lastFrameSeconds_);
    }
    // The real duration is kept; only the returned step is limited.
    lastFrameSeconds_ = std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    return static_cast<float>(std::clamp(lastFrameSeconds_, 0.0, kMaxFrameSeconds));
}

double FramePacer::EndFrame(int targetFrameRate, bool sleep) {
    const Clock::time_point now = Clock::now();
    const double busy = std::chrono::duration<double>(now - frameStart_).count();
    if (!sleep || targetFrameRate <= 0) {
        nextSlot_ = now;
        return busy;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / targetFrameRate));
    // Slots advance from the previous slot, so oversleeping does not add up. With a 20 ms period
    // and a slot at 20, finishing at 30 keeps the grid; finishing at 45 restarts it there.
    nextSlot_ += period;
    if (nextSlot_ + period < now) {
        nextSlot_ = now;  // far behind: start a new grid rather than run frames back to back
    }
    if (nextSlot_ > now) {
        std::this_thread::sleep_until(nextSlot_);
    }
    return busy;
}

}  // namespace platform
