/*
 * Finds a clip's peak by running each channel through a windowed-sinc filter split into four
 * phases, keeping the largest magnitude. The filter table is built on the first call and shared by
 * later ones.
 */
#include "sound_meter/TruePeak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace meter {
namespace {

constexpr int FACTOR = 4;
constexpr int TAPS_PER_PHASE = 24;

// The interpolation filter, one set of taps per phase between two samples.
struct Interpolator {
    std::array<std::array<double, TAPS_PER_PHASE>, FACTOR> taps{};
    Interpolator() {
        constexpr int length = FACTOR * TAPS_PER_PHASE;
        // The 96 taps centre on 47.5, so x passes from -0.125 to 0.125 without touching zero.
        const double centre = (length - 1) / 2.0;
        for (int n = 0; n < length; ++n) {
            const double x = (n - centre) / FACTOR;
            const double sinc =
                std::abs(x) < 1e-12 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
            // Blackman window.
            const double w = 0.42 - 0.5 * std::cos(2.0 * std::numbers::pi * n / (length - 1)) +
                             0.08 * std::cos(4.0 * std::numbers::pi * n / (length - 1));
            taps[static_cast<std::size_t>(n % FACTOR)][static_cast<std::size_t>(n / FACTOR)] =
                sinc * w;
        }
    }
};

}  // namespace

double truePeak(const Audio& audio) {
    static const Interpolator interpolator;
    // The phases land 0.125, 0.375, 0.625 and 0.875 of a sample after i, never on it, so the
    // samples' own peak must be counted here.
    double peak = samplePeak(audio);
    for (const std::vector<double>& channel : audio.channels) {
        const auto frames = static_cast<std::ptrdiff_t>(channel.size());
        for (std::ptrdiff_t i = 0; i < frames; ++i) {
            for (const auto& phase : interpolator.taps) {
                double value = 0.0;
                for (int k = 0; k < TAPS_PER_PHASE; ++k) {
                    // Centres the taps: k = 12 reads sample i, and k from 0 to 23 runs from i + 12
                    // back to i - 11. Positions outside the clip count as silence.
                    const std::ptrdiff_t at = i - k + TAPS_PER_PHASE / 2;
                    if (at >= 0 && at < frames) {
                        value += phase[static_cast<std::size_t>(k)] *
                                 channel[static_cast<std::size_t>(at)];
                    }
                }
                peak = std::max(peak, std::abs(value));
            }
        }
    }
    return peak;
}

}  // namespace meter
