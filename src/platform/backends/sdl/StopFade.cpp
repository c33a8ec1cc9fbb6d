/*
 * Multiplies a channel's samples by a gain that falls along a cosine curve, with the position kept
 * in `left_` so that the fade runs on smoothly across buffers.
 */
#include "platform/backends/sdl/StopFade.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// At 48000 Hz the fade lasts 480 frames. The minimum of 1 keeps the later divisions by `total_`
// and `channels_` valid.
StopFade::StopFade(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      total_(std::max(1, static_cast<int>(std::lround(kSeconds * sampleRate)))),
      left_(total_) {}

void StopFade::Apply(std::int16_t* samples, int count) {
    const int frames = count / channels_;
    for (int frame = 0; frame < frames; ++frame) {
        // A raised cosine from full to silent: no corner where it starts or ends.
        const double gain =
            left_ > 0 ? 0.5 - 0.5 * std::cos(std::numbers::pi * left_ / total_) : 0.0;
        // All channels of a frame share one gain, because `left_` counts frames, not samples.
        for (int c = 0; c < channels_; ++c) {
            std::int16_t& sample = samples[frame * channels_ + c];
            sample = static_cast<std::int16_t>(std::lround(sample * gain));
        }
        left_ = std::max(0, left_ - 1);
    }
}

}  // namespace platform
