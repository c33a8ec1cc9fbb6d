#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/Backend.h"
#include "platform/replay/Recording.h"

namespace platform {

// Plays a recording's frames to the engine: each frame's time, screen and input come from the
// recording, while drawing, sound and pacing go to a real front end (a window, an offscreen
// picture, or the headless backend, which runs as fast as it can). After each frame that
// carries a state hash the game's own hash is compared with it; the first frame that differs
// is kept. Once the frames run out the engine is asked to quit. A viewer who closes the window
// ends the replay early.
class ReplayBackend : public Backend {
  public:
    using StateHash = std::function<std::uint64_t()>;
    struct Difference {
        unsigned long long frame = 0;
        std::uint64_t recorded = 0;
        std::uint64_t replayed = 0;
        // The last frame before it whose hash agreed; none: the first hashed frame differed.
        std::optional<unsigned long long> lastAgreed;
    };

    ReplayBackend(const Recording& recording, Backend& frontEnd, StateHash hash);

    void PollInput(Input& input) override;
    float FrameDeltaSeconds() override;
    void ScreenSize(int& widthPixels, int& heightPixels) const override;
    AudioDevice& audio() override { return frontEnd_.audio(); }
    void Render(Engine& engine) override { frontEnd_.Render(engine); }
    void EndFrame(int targetFrameRate) override;

    unsigned long long framesPlayed() const { return played_; }
    // The frame whose notes (clock, adverts) apply now: the running one, or between two frames
    // the next one, as they were recorded.
    unsigned long long noteFrame() const { return inFrame_ ? played_ - 1 : played_; }
    bool finished() const { return played_ >= recording_.frames.size(); }
    bool stoppedByViewer() const { return stoppedByViewer_; }
    unsigned long long hashesCompared() const { return compared_; }
    const std::optional<Difference>& firstDifference() const { return difference_; }

  private:
    const RecordedFrame* current() const;

    const Recording& recording_;
    Backend& frontEnd_;
    StateHash hash_;
    unsigned long long played_ = 0;  // frames begun
    bool inFrame_ = false;
    bool stoppedByViewer_ = false;
    unsigned long long compared_ = 0;
    std::optional<unsigned long long> lastAgreed_;
    std::optional<Difference> difference_;
};

}  // namespace platform
