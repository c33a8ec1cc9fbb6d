// The bell is played up to the coin showers' highest notes: every partial it gives above -40 dB
// lies where one of its own partials belongs, so none is a partial above the clip's highest
// frequency folded back down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "Instruments.h"
#include "Synth.h"
#include "sound_meter/Fourier.h"

namespace {

constexpr std::size_t SIZE = 16384;

TEST(BellAliasTest, NoFoldedPartialAboveMinus40Decibels) {
    for (const double pitch : {96.0, 105.0, 110.0, 117.0, 120.0, 124.0}) {
        SCOPED_TRACE("MIDI " + std::to_string(pitch));
        sound::StereoBuffer buffer(1, false);
        sound::playNote(buffer, {sound::Instrument::Bell, 0.0, 0.3, pitch, 1.0, 0.0});
        std::vector<std::complex<double>> values(SIZE);
        for (std::size_t i = 0; i < SIZE && i < buffer.frames(); ++i) {
            // Blackman-Harris: its sidelobes sit far under the level looked for.
            const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / (SIZE - 1);
            const double window = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) -
                                  0.01168 * std::cos(3 * x);
            values[i] = buffer.left()[i] * window;
        }
        meter::fourier(values);
        const double binHz = static_cast<double>(sound::SAMPLE_RATE) / SIZE;
        double loudest = 0.0;
        for (std::size_t k = 1; k < SIZE / 2; ++k) {
            loudest = std::max(loudest, std::abs(values[k]));
        }
        const double f = sound::midiToHz(pitch);
        std::vector<double> own{2.76 * f};
        for (int n = -4; n <= 4; ++n) {
            own.push_back(std::abs(f * (1.0 + 3.5 * n)));
        }
        for (std::size_t k = 1; k < SIZE / 2; ++k) {
            const double level = 20.0 * std::log10(std::abs(values[k]) / loudest);
            if (level < -40.0) {
                continue;
            }
            const double hz = static_cast<double>(k) * binHz;
            const double nearest = *std::min_element(
                own.begin(), own.end(),
                [&](double a, double b) { return std::abs(a - hz) < std::abs(b - hz); });
            EXPECT_LT(std::abs(nearest - hz), 60.0)
                << "a partial at " << hz << " Hz, " << level << " dB, is none of the bell's own";
        }
    }
}

}  // namespace
