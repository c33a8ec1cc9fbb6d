#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace sound {

inline constexpr int SAMPLE_RATE = 44100;
inline constexpr double TAU = 2.0 * std::numbers::pi;

// Equal temperament, A4 = MIDI 69 = 440 Hz.
inline double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// White noise from a fixed seed, so every bake gives the same sounds.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    double next();                                     // -1..1
    double uniform() { return 0.5 * (next() + 1.0); }  // 0..1

  private:
    std::uint32_t state_;
};

// A second-order filter (the usual cookbook forms).
class Biquad {
  public:
    static Biquad lowpass(double frequency, double q = 0.707);
    static Biquad highpass(double frequency, double q = 0.707);
    static Biquad bandpass(double frequency, double q = 1.0);
    double process(double x);
    // Moves the corner of a low-pass filter without losing its state, for filter sweeps.
    void retuneLowpass(double frequency, double q = 0.707);

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited sawtooth and square from a phase in 0..1 and the phase step per sample, so
// high notes do not alias into whistles.
double saw(double phase, double step);
double square(double phase, double step);
// sin(2 pi phase) for any phase, by a polynomial good to about 1e-7 (-140 dB): the synthesis
// takes millions of sines a second of music, and the library's are the slowest part of it.
inline double sine(double phase) {
    double x = phase - std::nearbyint(phase);  // -0.5 .. 0.5 turns
    if (x > 0.25) {
        x = 0.5 - x;
    } else if (x < -0.25) {
        x = -0.5 - x;
    }
    const double y = TAU * x;  // -pi/2 .. pi/2
    const double y2 = y * y;
    return y * (1.0 + y2 * (-1.0 / 6 +
                            y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880 +
                                                                        y2 * (-1.0 / 39916800))))));
}
// The same for an angle in radians.
inline double sinRadians(double angle) {
    return sine(angle / TAU);
}

// Exponential decay reaching 1/e after `tau` seconds.
inline double decay(double t, double tau) {
    return std::exp(-t / tau);
}

// Attack-decay-sustain-release envelope of a note held for `held` seconds.
double adsr(double t, double held, double attack, double decayTime, double sustain, double release);

// Gentle saturation that leaves small signals alone and never exceeds 1.
double softClip(double x);

}  // namespace sound
