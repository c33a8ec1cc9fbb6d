#pragma once

#include <chrono>

namespace platform {

// Measures real frame times and holds the loop to the frame rate the game asks for.
// Frames are scheduled on a fixed grid (start + n / rate), so small oversleeps do not add up
// to a slower game; a frame that falls far behind restarts the grid instead of racing to catch up.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // A gap longer than this (a debugger stop, a dragged window) counts as this many seconds,
    // so the game never jumps ahead by a huge step.
    static constexpr double kMaxFrameSeconds = 0.1;

    // Marks the start of a frame; returns the seconds since the previous frame's start, clamped to
    // kMaxFrameSeconds (the first frame counts as one frame at `assumedRate`).
    float BeginFrame(int assumedRate = 60);
    // Marks the end of the frame's work and, when `sleep`, waits for the next slot of
    // `targetFrameRate` (no wait at a rate of 0 or less). Returns the busy seconds of this frame.
    double EndFrame(int targetFrameRate, bool sleep);

    double lastFrameSeconds() const { return lastFrameSeconds_; }  // unclamped

  private:
    Clock::time_point frameStart_{};
    Clock::time_point nextSlot_{};
    bool started_ = false;
    double lastFrameSeconds_ = 0.0;
};

}  // namespace platform
