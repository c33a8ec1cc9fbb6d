// A stopped voice fades instead of stepping to silence: the fade's gain falls smoothly from
// full to nothing over its length, on every channel alike, and stays silent after it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/backends/sdl/StopFade.h"

namespace {

TEST(StopFadeTest, FallsSmoothlyToSilenceAcrossBuffersAndStaysSilent) {
    constexpr int rate = 44100;
    constexpr int channels = 2;
    const int fadeFrames = static_cast<int>(std::lround(platform::StopFade::kSeconds * rate));
    platform::StopFade fade(rate, channels);
    // A full-scale square wave: the worst case for a click.
    std::vector<std::int16_t> samples;
    for (int frame = 0; frame < 3 * fadeFrames; ++frame) {
        const std::int16_t value = (frame / 20) % 2 == 0 ? 32000 : -32000;
        samples.push_back(value);
        samples.push_back(value);
    }
    const std::vector<std::int16_t> original = samples;
    // In buffers of an odd size, as the mixer hands them over.
    for (std::size_t at = 0; at < samples.size(); at += 2 * 97) {
        const int count = static_cast<int>(std::min<std::size_t>(2 * 97, samples.size() - at));
        fade.Apply(samples.data() + at, count);
    }
    EXPECT_TRUE(fade.Done());
    double previousGain = 1.0;
    for (int frame = 0; frame < 3 * fadeFrames; ++frame) {
        const std::size_t i = static_cast<std::size_t>(frame) * channels;
        EXPECT_EQ(samples[i], samples[i + 1]) << "channels apart at frame " << frame;
        const double gain = static_cast<double>(samples[i]) / original[i];
        if (frame >= fadeFrames) {
            EXPECT_EQ(samples[i], 0) << "sound after the fade at frame " << frame;
            continue;
        }
        EXPECT_LE(gain, previousGain + 1e-3) << "the gain rose at frame " << frame;
        // No step of the gain bigger than a smooth fade of this length takes.
        EXPECT_LT(previousGain - gain, 3.0 / fadeFrames) << "a step at frame " << frame;
        previousGain = gain;
    }
    EXPECT_LT(previousGain, 0.01);
}

}  // namespace
