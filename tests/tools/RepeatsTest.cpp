// The repeat finder: a passage played again note for note is found at its length; music that
// never comes round is found only at the whole loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "sound_check/Repeats.h"

namespace {

// Tones of random pitch and length, one after another, from a fixed seed.
std::vector<double> Melody(double seconds, std::uint32_t seed) {
    std::vector<double> samples(static_cast<std::size_t>(seconds * 44100));
    std::size_t at = 0;
    while (at < samples.size()) {
        seed = seed * 1664525u + 1013904223u;
        const double hz = 200.0 * std::pow(2.0, static_cast<double>(seed % 36) / 12.0);
        const auto length = static_cast<std::size_t>(44100 * (0.15 + 0.05 * (seed >> 28)));
        for (std::size_t i = 0; i < length && at + i < samples.size(); ++i) {
            samples[at + i] = 0.3 * std::sin(2.0 * std::numbers::pi * hz * i / 44100.0);
        }
        at += length;
    }
    return samples;
}

TEST(RepeatsTest, APassagePlayedAgainIsFoundAtItsLengthAndNoSoonerThanTheLoop) {
    const std::vector<double> passage = Melody(6.0, 7);
    meter::Audio repeated;
    repeated.channels.emplace_back();
    for (int copy = 0; copy < 4; ++copy) {
        repeated.channels[0].insert(repeated.channels[0].end(), passage.begin(), passage.end());
    }
    const check::Repeat found = check::findRepeat(repeated);
    EXPECT_NEAR(found.seconds, 6.0, 0.1)
        << "most alike " << found.mostCorrelated << " at " << found.mostCorrelatedAt << " s";

    meter::Audio through;
    through.channels.push_back(Melody(24.0, 7));
    const check::Repeat none = check::findRepeat(through);
    EXPECT_DOUBLE_EQ(none.seconds, through.seconds());
    EXPECT_LT(none.mostCorrelated, check::REPEAT_CORRELATION);
}

}  // namespace
