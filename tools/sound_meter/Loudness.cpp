/*
 * Measures how loud a clip is, both as plain power in sliding windows and as gated, K-weighted
 * loudness. integratedLoudness filters each channel, cuts the result into overlapping blocks with
 * windowPowers and averages the blocks that pass two gates. The filtered variants run a
 * Butterworth filter first and feed the same path. Averages are taken over powers, and decibels
 * come last.
 */
#include "sound_meter/Loudness.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "sound_meter/Filter.h"

namespace meter {
namespace {

constexpr double BLOCK_SECONDS = 0.4;
constexpr double BLOCK_HOP_SECONDS = 0.1;
constexpr double ABSOLUTE_GATE_LUFS = -70.0;
constexpr double RELATIVE_GATE_LU = -10.0;
// The meter's offset, which makes a 1 kHz tone read its level in dBFS.
constexpr double K_OFFSET = -0.691;

double blockLoudness(double power) {
    return power > 0.0 ? K_OFFSET + 10.0 * std::log10(power) : -200.0;
}

}  // namespace

double powerToDecibels(double power) {
    return power > 0.0 ? 10.0 * std::log10(power) : -200.0;
}

std::vector<double> windowPowers(const Audio& audio, double windowSeconds, double hopSeconds) {
    const auto window = static_cast<std::size_t>(std::llround(windowSeconds * audio.sampleRate));
    // At least one frame, or the loop over the windows would never advance.
    const auto hop = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::llround(hopSeconds * audio.sampleRate)));
    std::vector<double> powers;
    if (audio.channels.empty() || window == 0) {
        return powers;
    }
    const std::size_t frames = audio.frames();
    // Running sums of each channel's squares, so every window costs the same.
    std::vector<double> sums(frames + 1, 0.0);
    for (std::size_t i = 0; i < frames; ++i) {
        double square = 0.0;
        for (const std::vector<double>& channel : audio.channels) {
            square += channel[i] * channel[i];
        }
        sums[i + 1] = sums[i] + square;
    }
    // A clip shorter than the window still gives one value, divided by the full window as if
    // silence followed. In longer clips, a tail too short for another window is left out.
    const std::size_t last = frames > window ? frames - window : 0;
    for (std::size_t start = 0; start <= last; start += hop) {
        const std::size_t end = std::min(frames, start + window);
        powers.push_back((sums[end] - sums[start]) / static_cast<double>(window));
    }
    return powers;
}

double integratedLoudness(const Audio& audio) {
    if (audio.channels.empty()) {
        return -200.0;
    }
    Audio weighted;
    weighted.sampleRate = audio.sampleRate;
    for (const std::vector<double>& channel : audio.channels) {
        weighted.channels.push_back(filtered(kWeighting(audio.sampleRate), channel));
    }
    // The channel powers add (each channel's weight is 1 for left, right and centre).
    const std::vector<double> blocks = windowPowers(weighted, BLOCK_SECONDS, BLOCK_HOP_SECONDS);
    double sum = 0.0;
    std::size_t count = 0;
    for (const double block : blocks) {
        if (blockLoudness(block) > ABSOLUTE_GATE_LUFS) {
            sum += block;
            ++count;
        }
    }
    if (count == 0) {
        return -200.0;
    }
    // The second gate depends on the first pass. With equal numbers of blocks at -20 and -40 LUFS
    // the mean power reads -23, the gate falls at -33, and the -40 blocks drop out, leaving -20.
    const double relativeGate = blockLoudness(sum / static_cast<double>(count)) + RELATIVE_GATE_LU;
    sum = 0.0;
    count = 0;
    for (const double block : blocks) {
        const double loudness = blockLoudness(block);
        if (loudness > ABSOLUTE_GATE_LUFS && loudness > relativeGate) {
            sum += block;
            ++count;
        }
    }
    return count == 0 ? -200.0 : blockLoudness(sum / static_cast<double>(count));
}

Audio highPassed(const Audio& audio, double frequency) {
    Audio out;
    out.sampleRate = audio.sampleRate;
    for (const std::vector<double>& channel : audio.channels) {
        out.channels.push_back(filtered(butterworthHighPass(frequency, audio.sampleRate), channel));
    }
    return out;
}

// The high-pass runs first and its copy is then low-passed in place, so both edges fall at 24 dB
// an octave.
Audio bandPassed(const Audio& audio, double low, double high) {
    Audio out = highPassed(audio, low);
    for (std::vector<double>& channel : out.channels) {
        channel = filtered(butterworthLowPass(high, audio.sampleRate), channel);
    }
    return out;
}

// The gates are worked out afresh on the filtered sound, so the blocks counted may differ from
// those of the full clip.
double loudnessAbove(const Audio& audio, double frequency) {
    return integratedLoudness(highPassed(audio, frequency));
}

}  // namespace meter
