/*
 * Finds the shortest shift at which a looped piece of music matches itself. findRepeat turns the
 * samples into a table of log band energies, one row per HOP samples, takes each band's mean out,
 * then correlates the table with itself at growing lags. Samples and rows both wrap round the end,
 * so the piece is treated as an endless loop. The work grows with the square of the length, as
 * each lag visits every row.
 */
#include "sound_check/Repeats.h"

#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <vector>

#include "sound_meter/Fourier.h"

namespace check {
namespace {

constexpr std::size_t FRAME = 4096;
constexpr std::size_t HOP = 1024;
constexpr double LOWEST_HZ = 100.0;
constexpr double HIGHEST_HZ = 8000.0;
constexpr double BANDS_PER_OCTAVE = 6.0;
constexpr double SHORTEST_LAG_SECONDS = 2.0;

}  // namespace

Repeat findRepeat(const meter::Audio& music) {
    const std::size_t frames = music.frames() / HOP;
    // log2(80) * 6 is 37.9, so 37 whole bands remain and the topmost ends near 7.2 kHz; bins above
    // that are skipped by the range test below.
    const auto bands =
        static_cast<std::size_t>(std::floor(std::log2(HIGHEST_HZ / LOWEST_HZ) * BANDS_PER_OCTAVE));
    std::vector<std::vector<double>> features(frames, std::vector<double>(bands, 0.0));
    std::vector<double> window(FRAME);
    for (std::size_t i = 0; i < FRAME; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / FRAME);
    }
    const double binHz = static_cast<double>(music.sampleRate) / FRAME;
    for (std::size_t f = 0; f < frames; ++f) {
        std::vector<double> power(FRAME / 2, 0.0);
        for (const std::vector<double>& channel : music.channels) {
            std::vector<std::complex<double>> values(FRAME);
            for (std::size_t i = 0; i < FRAME; ++i) {
                // The last frames run past the end and take their remaining samples from the
                // start, as the loop does when it plays.
                values[i] = channel[(f * HOP + i) % channel.size()] * window[i];
            }
            meter::fourier(values);
            for (std::size_t k = 0; k < FRAME / 2; ++k) {
                power[k] += std::norm(values[k]);
            }
        }
        // Bin 0 is the constant offset and has no place on a logarithmic frequency scale.
        for (std::size_t k = 1; k < FRAME / 2; ++k) {
            const double band =
                std::log2(static_cast<double>(k) * binHz / LOWEST_HZ) * BANDS_PER_OCTAVE;
            if (band >= 0.0 && band < static_cast<double>(bands)) {
                features[f][static_cast<std::size_t>(band)] += power[k];
            }
        }
        for (double& value : features[f]) {
            // The small addend keeps the logarithm finite in a band with no energy.
            value = std::log10(value + 1e-9);
        }
    }
    // Each band centred on its mean, so a correlation compares how the bands move.
    for (std::size_t b = 0; b < bands; ++b) {
        double mean = 0.0;
        for (std::size_t f = 0; f < frames; ++f) {
            mean += features[f][b];
        }
        mean /= static_cast<double>(frames);
        for (std::size_t f = 0; f < frames; ++f) {
            features[f][b] -= mean;
        }
    }
    double energy = 0.0;
    for (const std::vector<double>& frame : features) {
        for (const double value : frame) {
            energy += value * value;
        }
    }
    const double secondsPerFrame = static_cast<double>(HOP) / music.sampleRate;
    Repeat repeat{music.seconds(), -1.0, 0.0};
    // At 44.1 kHz a frame step is 23.2 ms, so 2 s becomes lag 86. Shorter lags are left out
    // because neighbouring frames resemble each other anyway.
    const auto shortest = static_cast<std::size_t>(SHORTEST_LAG_SECONDS / secondsPerFrame);
    // Round a loop, a lag near the full length is a short lag backwards, so the search stops as
    // far from the end as it starts from zero. A piece under about 4 s has no lag to try and keeps
    // the initial values.
    for (std::size_t lag = shortest; frames > shortest && lag + shortest <= frames; ++lag) {
        double sum = 0.0;
        for (std::size_t f = 0; f < frames; ++f) {
            const std::vector<double>& later = features[(f + lag) % frames];
            for (std::size_t b = 0; b < bands; ++b) {
                sum += features[f][b] * later[b];
            }
        }
        // Dividing by the lag-0 sum puts an exact match at 1. The sum covers the whole loop, so 30
        // s played twice scores near 1 at lag 30 s, while one returning passage adds just its
        // share.
        const double correlation = energy > 0.0 ? sum / energy : 0.0;
        if (correlation > repeat.mostCorrelated) {
            repeat.mostCorrelated = correlation;
            repeat.mostCorrelatedAt = static_cast<double>(lag) * secondsPerFrame;
        }
        // `seconds` still holding the full length means no lag has qualified yet, so the first and
        // shortest one is kept.
        if (correlation >= REPEAT_CORRELATION && repeat.seconds == music.seconds()) {
            repeat.seconds = static_cast<double>(lag) * secondsPerFrame;
        }
    }
    return repeat;
}

}  // namespace check
