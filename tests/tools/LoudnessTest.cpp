// The meter the baker levels by and the sound check judges with, against the figures the
// loudness standard gives for plain tones.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sound_meter/Loudness.h"
#include "sound_meter/TruePeak.h"

namespace {

meter::Audio Tone(double hz, double decibels, double seconds, double phase = 0.0) {
    meter::Audio audio;
    const auto frames = static_cast<std::size_t>(seconds * audio.sampleRate);
    std::vector<double> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        samples[i] =
            meter::fromDecibels(decibels) *
            std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / audio.sampleRate +
                     phase);
    }
    audio.channels = {samples, samples};
    return audio;
}

TEST(LoudnessTest, ToneReadsItsLevelAndThePhoneSpeakerTakesTheBass) {
    // A 1 kHz tone at -23 dBFS in both channels reads -23 LUFS.
    EXPECT_NEAR(meter::integratedLoudness(Tone(1000.0, -23.0, 5.0)), -23.0, 0.1);
    // Silence around it does not count (the gates), and a mono clip heard from both speakers
    // is 3 LU louder than from one.
    meter::Audio gated = Tone(1000.0, -23.0, 5.0);
    for (std::vector<double>& channel : gated.channels) {
        channel.resize(channel.size() * 3, 0.0);
    }
    EXPECT_NEAR(meter::integratedLoudness(gated), -23.0, 0.2);
    meter::Audio mono = Tone(1000.0, -23.0, 5.0);
    mono.channels.pop_back();
    EXPECT_NEAR(meter::integratedLoudness(meter::asStereo(mono)) - meter::integratedLoudness(mono),
                3.0, 0.05);
    // The high-pass at 400 Hz leaves 2 kHz alone and takes most of 100 Hz.
    const meter::Audio high = Tone(2000.0, -20.0, 3.0);
    EXPECT_NEAR(meter::integratedLoudness(high) - meter::loudnessAbove(high, 400.0), 0.0, 0.1);
    const meter::Audio low = Tone(100.0, -20.0, 3.0);
    EXPECT_GT(meter::integratedLoudness(low) - meter::loudnessAbove(low, 400.0), 40.0);
}

TEST(LoudnessTest, TruePeakFindsThePeakBetweenTheSamples) {
    // A quarter of the sample rate, sampled 45 degrees off its crests: every sample is 3 dB
    // under the wave's peak.
    const meter::Audio tone = Tone(44100.0 / 4.0, -6.0, 1.0, std::numbers::pi / 4.0);
    EXPECT_NEAR(meter::toDecibels(meter::samplePeak(tone)), -9.0, 0.05);
    EXPECT_NEAR(meter::toDecibels(meter::truePeak(tone)), -6.0, 0.3);
}

}  // namespace
