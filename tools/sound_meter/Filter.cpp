/*
 * Designs second-order sections and runs them over a channel. The Butterworth filters chain two
 * sections that share a cutoff and differ in Q, while the K-weighting chains a shelf and a
 * roll-off. A design carries its own delay state, starting at zero, and filtered works on a copy
 * of it, so channels don't leak into each other.
 */
#include "sound_meter/Filter.h"

#include <array>
#include <cmath>
#include <numbers>

namespace meter {
namespace {

// The quality factors of the two poles pairs of a fourth-order Butterworth filter.
constexpr std::array<double, 2> BUTTERWORTH_Q{0.54119610014619701, 1.3065629648763766};

// `frequency` must lie between 0 and half the sample rate, which keeps alpha positive and the
// section stable. At the cutoff a section's gain equals its q, so the two Butterworth sections
// give 0.541 * 1.307 = 0.707, or -3 dB.
Biquad section(double frequency, double q, int sampleRate, bool highPass) {
    const double w = 2.0 * std::numbers::pi * frequency / sampleRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    const double a0 = 1.0 + alpha;
    const double b0 = highPass ? (1.0 + c) / 2.0 : (1.0 - c) / 2.0;
    const double b1 = highPass ? -(1.0 + c) : 1.0 - c;
    return Biquad(b0 / a0, b1 / a0, b0 / a0, -2.0 * c / a0, (1.0 - alpha) / a0);
}

Cascade butterworth(double frequency, int sampleRate, bool highPass) {
    Cascade cascade;
    for (const double q : BUTTERWORTH_Q) {
        cascade.push_back(section(frequency, q, sampleRate, highPass));
    }
    return cascade;
}

}  // namespace

std::vector<double> filtered(Cascade cascade, const std::vector<double>& samples) {
    std::vector<double> out(samples);
    // Each stage covers the whole channel before the next starts, feeding on the previous stage's
    // output.
    for (Biquad& stage : cascade) {
        for (double& sample : out) {
            sample = stage.process(sample);
        }
    }
    return out;
}

Cascade butterworthHighPass(double frequency, int sampleRate) {
    return butterworth(frequency, sampleRate, true);
}

Cascade butterworthLowPass(double frequency, int sampleRate) {
    return butterworth(frequency, sampleRate, false);
}

Cascade kWeighting(int sampleRate) {
    Cascade cascade;
    {
        // The high shelf: +4 dB above about 1.7 kHz.
        const double f0 = 1681.974450955533;
        const double gain = 3.999843853973347;
        const double q = 0.7071752369554196;
        // The tangent makes up for the bilinear transform's bending of frequencies, so f0 stays in
        // place at any sample rate.
        const double k = std::tan(std::numbers::pi * f0 / sampleRate);
        const double vh = std::pow(10.0, gain / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1.0 + k / q + k * k;
        cascade.emplace_back((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                             (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                             (1.0 - k / q + k * k) / a0);
    }
    {
        // The roll-off below about 38 Hz.
        const double f0 = 38.13547087602444;
        const double q = 0.5003270373238773;
        const double k = std::tan(std::numbers::pi * f0 / sampleRate);
        const double a0 = 1.0 + k / q + k * k;
        // The numerator is left undivided by a0; dividing it would lower readings by about 0.04 dB
        // at 48 kHz.
        cascade.emplace_back(1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0);
    }
    return cascade;
}

}  // namespace meter
