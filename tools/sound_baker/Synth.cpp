/*
 * Supplies the building blocks of the synthesis: noise, second-order filters, band-limited
 * waveforms, an envelope and a soft limiter. The oscillators and the envelope are pure functions,
 * so callers keep the phase and the time themselves. Noise and Biquad carry state from sample to
 * sample, so each independent sound or channel needs its own object and must feed it in order.
 */
#include "Synth.h"

#include <algorithm>

namespace sound {
namespace {

// The polynomial correction that removes the aliasing of a hard step in a waveform.
double polyBlep(double t, double step) {
    // Just after the step. With step 0.01 and t 0.005, x is 0.5 and the correction is -0.25; at t
    // = 0 it is -1.
    if (t < step) {
        const double x = t / step;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - step) {
        const double x = (t - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

}  // namespace

// A xorshift generator: the shifts and their order define the sequence, so changing them changes
// every sound made from noise. A state of 2147483648 gives 0, and the largest state stays just
// below 1.
double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

// Dividing by a0 here spares process the division. The sample history is left alone, which lets a
// sweep retune between samples.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

Biquad Biquad::lowpass(double frequency, double q) {
    Biquad filter;
    filter.retuneLowpass(frequency, q);
    return filter;
}

void Biquad::retuneLowpass(double frequency, double q) {
    // The clamp keeps the corner between 10 Hz and 19845 Hz, below half the sample rate, where the
    // sine stays positive.
    const double w = TAU * std::clamp(frequency, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highpass(double frequency, double q) {
    Biquad filter;
    const double w = TAU * std::clamp(frequency, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    filter.set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return filter;
}

Biquad Biquad::bandpass(double frequency, double q) {
    Biquad filter;
    const double w = TAU * std::clamp(frequency, 10.0, SAMPLE_RATE * 0.45) / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    filter.set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
    return filter;
}

double Biquad::process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value must move before the newer one overwrites it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

double saw(double phase, double step) {
    return 2.0 * phase - 1.0 - polyBlep(phase, step);
}

double square(double phase, double step) {
    double value = phase < 0.5 ? 1.0 : -1.0;
    value += polyBlep(phase, step);
    // The falling edge lies half a cycle on, so the phase is shifted to put that edge at 0: 0.75
    // becomes 1.25 and wraps to 0.25.
    double shifted = phase + 0.5;
    shifted -= std::floor(shifted);
    value -= polyBlep(shifted, step);
    return value;
}

double adsr(double t, double held, double attack, double decayTime, double sustain,
            double release) {
    const auto level = [&](double at) {
        // With no attack this is never true for t from 0 up, so nothing is divided by zero.
        if (at < attack) {
            return at / attack;
        }
        const double intoDecay = at - attack;
        return sustain + (1.0 - sustain) * std::exp(-intoDecay / std::max(decayTime, 1e-4));
    };
    if (t < 0.0) {
        return 0.0;
    }
    if (t < held) {
        return level(t);
    }
    const double after = t - held;
    if (after >= release) {
        return 0.0;
    }
    // Fades from the level reached at release, even in mid-attack. Held 0.05 s of a 0.1 s attack,
    // the note is at 0.5; halfway through the release it is at 0.25.
    return level(held) * (1.0 - after / release);
}

double softClip(double x) {
    constexpr double knee = 0.7;
    const double magnitude = std::abs(x);
    if (magnitude <= knee) {
        return x;
    }
    // The curve leaves the knee with slope 1, so there is no corner. An input of 1.0 gives 0.7 +
    // 0.3 * tanh(1), about 0.93.
    const double over = (magnitude - knee) / (1.0 - knee);
    return std::copysign(knee + (1.0 - knee) * std::tanh(over), x);
}

}  // namespace sound
