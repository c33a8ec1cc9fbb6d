#pragma once

#include <cstdint>

namespace platform {

// A voice the game stops is faded out over a few milliseconds rather than cut mid-wave, which
// would click. Applied by the mixer to the channel's own 16-bit samples, buffer by buffer; past
// the fade, the channel gives silence until the mixer halts it.
class StopFade {
  public:
    static constexpr double kSeconds = 0.01;

    StopFade(int sampleRate, int channels);
    // Scales `count` interleaved samples (whole frames) in place and moves the fade on.
    void Apply(std::int16_t* samples, int count);
    bool Done() const { return left_ == 0; }

  private:
    int channels_;
    int total_;
    int left_;
};

}  // namespace platform
