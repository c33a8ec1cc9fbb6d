/*
 * Turns single notes and drum hits into samples added to a stereo mix. playNote and playDrum
 * choose a recipe by enum value; the recipe prepares its oscillators, filters or noise and hands
 * render a function giving the sample at time t. render calls that function once per frame, in
 * time order, which the recipes need because their phases, filters and counters move on with each
 * call. That state lives in locals captured by reference, which holds because render finishes
 * before the recipe returns, so notes share nothing but the buffer.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "Synth.h"

namespace sound {
namespace {

// Loudness over a note: a linear attack, an exponential fall while held, a linear release.
struct Shape {
    // All three times are divisors in level, so keep each above zero.
    double attack;
    double fall;  // seconds to 1/e while held
    double release;
};

// The fall runs from the note's start, not from the end of the attack, and the release scales
// whatever level the fall has reached. With the electric piano's shape {0.003, 1.3, 0.12} and a
// note held 0.5 s, t = 0.56 gives exp(-0.56 / 1.3) = 0.65, times 1 - 0.06 / 0.12 = 0.5, so about
// 0.33.
double level(const Shape& shape, double t, double held) {
    if (t < 0.0) {
        return 0.0;
    }
    double value = std::min(1.0, t / shape.attack) * std::exp(-t / shape.fall);
    if (t > held) {
        value *= std::max(0.0, 1.0 - (t - held) / shape.release);
    }
    return value;
}

// Runs `sample(t)` for every frame of a note and adds it to the mix.
void render(StereoBuffer& buffer, const Note& note, double tail,
            const std::function<double(double t)>& sample) {
    // Rounds to the nearest frame, for starts before zero too, where a plain cast would round
    // toward zero and shift the note late.
    const auto start = static_cast<std::int64_t>(std::llround(note.start * SAMPLE_RATE));
    const auto frames = static_cast<std::int64_t>((note.duration + tail) * SAMPLE_RATE);
    for (std::int64_t i = 0; i < frames; ++i) {
        // Taken from the frame index rather than summed, so rounding errors don't pile up over a
        // long note.
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // Velocity sets the loudness here for every instrument; a recipe that also reads it does
        // so only to change the tone.
        buffer.add(start + i, sample(t) * note.velocity, note.pan);
    }
}

// A phase that advances by `frequency` cycles a second, wrapped to 0..1.
struct Phase {
    double value = 0.0;
    // Returns the step, the share of a cycle one frame covers, because saw and square take it
    // beside the phase. Summing steps lets the frequency change from frame to frame without a jump
    // in the wave.
    double advance(double frequency) {
        const double step = frequency / SAMPLE_RATE;
        value += step;
        value -= std::floor(value);
        return step;
    }
};

// Frequency modulation with the modulator at the carrier's own frequency. The index sets the
// brightness and falls quickly after the strike: at velocity 1 brightness is 1.5, so it goes from
// 1.5 x 1.72 = 2.58 down towards 1.5 x 0.22 = 0.33. A softer note starts and ends duller.
void electricPiano(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    const Shape shape{0.003, 1.3, 0.12};
    Phase carrier;
    Phase tine;
    const double brightness = 0.7 + 0.8 * note.velocity;
    render(buffer, note, shape.release, [&](double t) {
        carrier.advance(f);
        tine.advance(f * 14.0);
        const double index = brightness * (1.5 * decay(t, 0.3) + 0.22);
        const double body =
            sinRadians(TAU * carrier.value + index * sinRadians(TAU * carrier.value));
        const double ping = 0.06 * sine(tine.value) * decay(t, 0.04);
        return 0.45 * (body + ping) * level(shape, t, note.duration);
    });
}

// The overtone can reuse the base phase because its ratio, 4, is whole: when the phase wraps from
// 1 to 0 the overtone skips exactly four cycles and stays continuous. A fractional ratio would
// click at each wrap and needs a Phase of its own, as in marimba.
void vibraphone(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    const Shape shape{0.004, 1.8, 0.35};
    Phase base;
    render(buffer, note, shape.release, [&](double t) {
        base.advance(f);
        const double tremolo = 1.0 + 0.22 * sinRadians(TAU * 5.5 * t);
        const double tone =
            sine(base.value) + 0.22 * sinRadians(TAU * 4.0 * base.value) * decay(t, 0.25);
        return 0.42 * tone * tremolo * level(shape, t, note.duration);
    });
}

// A tone at a fixed frequency by a rotating phasor: one complex product a sample instead of a
// sine, for the many partials of the bells.
struct Rotor {
    double re = 0.0, im = -1.0;  // starts at sine 0 as the phase runs
    double stepRe = 1.0, stepIm = 0.0;
    // The step is a unit-length complex number turned by one frame's angle. Nothing rescales the
    // phasor later, so a steady amplitude rests on that length staying 1. A negative frequency
    // turns it backwards, giving a sine of opposite sign, which bell relies on for its lower
    // sidebands.
    explicit Rotor(double frequency) {
        stepRe = std::cos(TAU * frequency / SAMPLE_RATE);
        stepIm = sinRadians(TAU * frequency / SAMPLE_RATE);
        re = 1.0;
        im = 0.0;
    }
    double next() {
        const double value = im;
        // Held in a temporary because the new im still needs the old re.
        const double r = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = r;
        return value;
    }
};

// The bell's frequency modulation written out as its sidebands (carrier + n x modulator, each
// at the Bessel weight of the modulation index), so that a sideband above the highest
// frequency the clip can hold is left out instead of folding back down as a clang.
void bell(StereoBuffer& buffer, const Note& note) {
    constexpr double modulatorRatio = 3.5;
    constexpr int sidebands = 4;  // the fifth is 60 dB down at the largest index
    constexpr double highest = SAMPLE_RATE * 0.45;
    const double f = midiToHz(note.pitch);
    // Higher bells ring shorter: 880 Hz gives 1.1 s, 1760 Hz gives 0.55 s, and 440 Hz would give
    // 2.2 s but is held to 1.4 s.
    const double ring = std::clamp(1.1 * 880.0 / f, 0.35, 1.4);
    const double tail = ring * 2.5;
    struct Partial {
        int order;
        Rotor rotor;
    };
    std::vector<Partial> partials;
    for (int n = -sidebands; n <= sidebands; ++n) {
        // Lower sidebands come out negative, for example -2.5 f for n = -1 and 4.5 f for n = 1, so
        // the limit below is tested on the absolute value while the rotor keeps the sign.
        const double frequency = f * (1.0 + modulatorRatio * n);
        if (std::abs(frequency) < highest) {
            partials.push_back({n, Rotor(frequency)});
        }
    }
    const double overtoneFrequency = f * 2.76;
    Rotor overtone(overtoneFrequency);
    const bool hasOvertone = overtoneFrequency < highest;
    std::vector<double> weights(partials.size(), 0.0);
    int counter = 0;
    render(buffer, note, tail, [&](double t) {
        // Bessel functions are costly and the index moves slowly, so the weights are refreshed
        // every 32 frames. The counter starts at 0, so the first frame already replaces the zero
        // weights.
        if (counter++ % 32 == 0) {
            const double index = 1.1 * decay(t, 0.2) + 0.12;
            for (std::size_t i = 0; i < partials.size(); ++i) {
                const int n = partials[i].order;
                const double j = std::cyl_bessel_j(static_cast<double>(std::abs(n)), index);
                // By the identity J(-n) = (-1)^n J(n), only odd negative orders change sign: n =
                // -3 uses -J(3), n = -2 uses J(2). The test is against 0 because -3 % 2 is -1 in
                // C++.
                weights[i] = (n < 0 && n % 2 != 0) ? -j : j;
            }
        }
        double body = 0.0;
        for (std::size_t i = 0; i < partials.size(); ++i) {
            body += weights[i] * partials[i].rotor.next();
        }
        const double shimmer = hasOvertone ? 0.25 * overtone.next() * decay(t, ring * 0.4) : 0.0;
        // The end of the note's duration doesn't damp the bell; it rings on for the whole tail.
        // This fade stays at 1 until the last 0.05 s, then reaches zero as the render stops, so
        // the ring isn't cut off short.
        const double fadeOut = std::clamp((note.duration + tail - t) / 0.05, 0.0, 1.0);
        return 0.38 * (body + shimmer) * std::min(1.0, t / 0.001) * decay(t, ring) * fadeOut;
    });
}

// There is no release: the bar dies by its own ring time, and the duration only moves the point
// where rendering stops. Ring shortens with pitch: 330 Hz gives 0.45 s, 660 Hz gives 0.225 s. The
// upper partials, at 3.93 and 9.2 times the pitch, fade within a moment and leave the near-pure
// base.
void marimba(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    const double ring = std::clamp(0.45 * 330.0 / f, 0.12, 0.7);
    Phase base;
    Phase second;
    Phase third;
    render(buffer, note, ring * 3.0, [&](double t) {
        base.advance(f);
        second.advance(f * 3.93);
        third.advance(f * 9.2);
        const double tone = sine(base.value) + 0.35 * sine(second.value) * decay(t, 0.035) +
                            0.12 * sine(third.value) * decay(t, 0.012);
        return 0.55 * tone * std::min(1.0, t / 0.002) * decay(t, ring);
    });
}

void steelDrum(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    struct Partial {
        double ratio;
        double gain;
        double fall;
    };
    // Ratio to the pitch, gain, and fall time in seconds; the higher a partial, the weaker it is
    // and the sooner it fades.
    constexpr Partial partials[] = {
        {1.0, 1.0, 0.75}, {2.0, 0.55, 0.45}, {2.98, 0.26, 0.3}, {4.03, 0.1, 0.18}};
    std::vector<Phase> phases(std::size(partials));
    const double release = 0.15;
    render(buffer, note, 0.9, [&](double t) {
        // The pan's note drops a touch in pitch as the stick leaves it.
        const double bend = 1.0 + 0.012 * decay(t, 0.025);
        double value = 0.0;
        for (std::size_t i = 0; i < std::size(partials); ++i) {
            phases[i].advance(f * partials[i].ratio * bend);
            value += partials[i].gain * sine(phases[i].value) * decay(t, partials[i].fall);
        }
        double envelope = std::min(1.0, t / 0.003);
        // The pan rings 0.6 s past the duration, then fades over 0.15 s. Silence comes at duration
        // + 0.75, inside the 0.9 s tail given to render; lengthening either part needs a longer
        // tail.
        if (t > note.duration + 0.6) {
            envelope *= std::max(0.0, 1.0 - (t - note.duration - 0.6) / release);
        }
        return 0.32 * value * envelope;
    });
}

// Two saws about 0.23% above and below the pitch beat slowly against each other, near 2 Hz for a
// 440 Hz note. In this and the other adsr voices the render tail is slightly longer than the
// release, the last adsr argument (0.1 against 0.09 here); keep it so, or the release is cut off.
void brass(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    Phase a;
    Phase b;
    Biquad filter = Biquad::lowpass(f * 2.0);
    int counter = 0;
    render(buffer, note, 0.1, [&](double t) {
        const double vibrato = t > 0.2 ? 1.0 + 0.004 * sinRadians(TAU * 5.2 * t) : 1.0;
        const double stepA = a.advance(f * vibrato * 1.0023);
        const double stepB = b.advance(f * vibrato * 0.9977);
        if (counter++ % 16 == 0) {
            // The cutoff opens over 40 ms and then settles, which makes the blare of the attack.
            // At velocity 1 it goes from 1.6 f to about 7.2 f, then down towards 3.7 f.
            const double swell = std::min(1.0, t / 0.04) * (0.35 + 0.65 * decay(t, 0.3));
            filter.retuneLowpass(f * (1.6 + 5.5 * swell * (0.6 + 0.5 * note.velocity)), 0.9);
        }
        const double raw = 0.5 * (saw(a.value, stepA) + saw(b.value, stepB));
        return 0.5 * filter.process(raw) * adsr(t, note.duration, 0.025, 0.2, 0.75, 0.09);
    });
}

// A plucked string as a delay line one period long: it is filled once with noise, then read round
// and round while each pass wears the noise down to a tone. A harder pluck lets more high
// frequencies into the fill.
void pluck(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    // At least two entries, so that each sample has a separate neighbour to be averaged with.
    const auto length = static_cast<std::size_t>(std::max(2.0, std::round(SAMPLE_RATE / f)));
    std::vector<double> line(length);
    Noise noise(static_cast<std::uint32_t>(note.pitch * 131 + note.start * 977));
    Biquad soften = Biquad::lowpass(1500 + 5000 * note.velocity);
    for (double& sample : line) {
        sample = soften.process(noise.next());
    }
    std::size_t at = 0;
    const double release = 0.08;
    render(buffer, note, 0.5, [&](double t) {
        const double out = line[at];
        const double next = line[(at + 1) % length];
        // Averaging neighbours is a gentle lowpass, so the highs die first, as on a real string;
        // the factor adds a small loss at all frequencies. Both happen once per period, so higher
        // notes fade sooner.
        line[at] = 0.5 * (out + next) * 0.9965;
        at = (at + 1) % length;
        double envelope = 1.0;
        if (t > note.duration + 0.4) {
            envelope = std::max(0.0, 1.0 - (t - note.duration - 0.4) / release);
        }
        return 0.7 * out * envelope;
    });
}

// Two saws 0.4% either side of the pitch over a square an octave below. The filter closes as the
// note settles: at 440 Hz the cutoff goes from 7.5 x 440 + 600 = 3900 Hz towards 1700 Hz.
void synthLead(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    Phase a;
    Phase b;
    Phase sub;
    Biquad filter = Biquad::lowpass(f * 4.0);
    int counter = 0;
    render(buffer, note, 0.15, [&](double t) {
        const double vibrato = t > 0.25 ? 1.0 + 0.005 * sinRadians(TAU * 5.8 * t) : 1.0;
        const double stepA = a.advance(f * vibrato * 1.004);
        const double stepB = b.advance(f * vibrato * 0.996);
        const double stepSub = sub.advance(f * vibrato * 0.5);
        if (counter++ % 16 == 0) {
            filter.retuneLowpass(f * (2.5 + 5.0 * decay(t, 0.18)) + 600.0, 1.1);
        }
        const double raw =
            0.4 * (saw(a.value, stepA) + saw(b.value, stepB)) + 0.25 * square(sub.value, stepSub);
        return 0.42 * filter.process(raw) * adsr(t, note.duration, 0.008, 0.25, 0.8, 0.14);
    });
}

void synthArp(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    Phase phase;
    // This cutoff is only a starting value: the counter is 0 on the first frame, so the filter is
    // retuned before it processes anything.
    Biquad filter = Biquad::lowpass(f * 8.0);
    int counter = 0;
    render(buffer, note, 0.06, [&](double t) {
        const double step = phase.advance(f);
        if (counter++ % 16 == 0) {
            filter.retuneLowpass(f * (1.5 + 7.0 * decay(t, 0.06)) + 300.0, 1.4);
        }
        const Shape shape{0.002, 0.22, 0.05};
        return 0.4 * filter.process(square(phase.value, step)) * level(shape, t, note.duration);
    });
}

void pad(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    Phase voices[4];
    // Three voices close around the pitch and a fourth just above the octave; their slow drift
    // against each other gives the movement, since the filter stays fixed.
    constexpr double detune[4] = {0.994, 1.0, 1.006, 2.003};
    constexpr double gains[4] = {0.33, 0.33, 0.33, 0.15};
    Biquad filter = Biquad::lowpass(f * 2.2 + 400.0, 0.6);
    render(buffer, note, 0.7, [&](double t) {
        double value = 0.0;
        for (int i = 0; i < 4; ++i) {
            const double step = voices[i].advance(f * detune[i]);
            value += gains[i] * saw(voices[i].value, step);
        }
        return 0.32 * filter.process(value) * adsr(t, note.duration, 0.35, 0.6, 0.85, 0.65);
    });
}

void bass(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    const Shape shape{0.005, 1.0, 0.07};
    Phase phase;
    render(buffer, note, shape.release, [&](double t) {
        phase.advance(f);
        double value =
            sine(phase.value) + 0.3 * sinRadians(TAU * 2.0 * phase.value) * decay(t, 0.25);
        // Soft saturation scaled so that 1 stays 1 while lower values are lifted: 0.5 becomes
        // about 0.68. It comes before the envelope, so the amount of colour doesn't shrink as the
        // note fades.
        value = std::tanh(1.4 * value) / std::tanh(1.4);
        return 0.62 * value * level(shape, t, note.duration);
    });
}

// The sine an octave down bypasses the filter, so the low end holds steady while the saw's cutoff
// sweeps. At 55 Hz that sweep runs from 8.8 x 55 + 80 = 564 Hz towards 179 Hz.
void synthBass(StereoBuffer& buffer, const Note& note) {
    const double f = midiToHz(note.pitch);
    Phase phase;
    Phase sub;
    Biquad filter = Biquad::lowpass(f * 8.0);
    int counter = 0;
    render(buffer, note, 0.06, [&](double t) {
        const double step = phase.advance(f);
        sub.advance(f * 0.5);
        if (counter++ % 16 == 0) {
            filter.retuneLowpass(f * (1.8 + 7.0 * decay(t, 0.09)) + 80.0, 1.2);
        }
        const double value = 0.6 * filter.process(saw(phase.value, step)) + 0.45 * sine(sub.value);
        return 0.55 * value * adsr(t, note.duration, 0.003, 0.3, 0.7, 0.05);
    });
}

// Runs `sample(t)` for `length` seconds of a drum hit.
void renderHit(StereoBuffer& buffer, double start, double length, double velocity, double pan,
               const std::function<double(double t)>& sample) {
    // The instrument and pitch are fillers that render never reads. With no tail, `length` is the
    // whole hit, and the envelope is entirely up to the sample function.
    render(buffer, Note{Instrument::Bass, start, length, 0, velocity, pan}, 0.0, sample);
}

}  // namespace

// There is no default case, so a new Instrument stays silent until it is given one here.
void playNote(StereoBuffer& buffer, const Note& note) {
    switch (note.instrument) {
        case Instrument::ElectricPiano:
            return electricPiano(buffer, note);
        case Instrument::Vibraphone:
            return vibraphone(buffer, note);
        case Instrument::Bell:
            return bell(buffer, note);
        case Instrument::Marimba:
            return marimba(buffer, note);
        case Instrument::SteelDrum:
            return steelDrum(buffer, note);
        case Instrument::Brass:
            return brass(buffer, note);
        case Instrument::Pluck:
            return pluck(buffer, note);
        case Instrument::SynthLead:
            return synthLead(buffer, note);
        case Instrument::SynthArp:
            return synthArp(buffer, note);
        case Instrument::Pad:
            return pad(buffer, note);
        case Instrument::Bass:
            return bass(buffer, note);
        case Instrument::SynthBass:
            return synthBass(buffer, note);
    }
}

// The noise seed comes from the start time and the drum's enum value, so the same hit at the same
// time repeats exactly, while reordering Drum changes the noise of the hits.
void playDrum(StereoBuffer& buffer, Drum drum, double start, double velocity, double pan) {
    // A hit may start a little before the loop does; through a signed integer, a negative start
    // wraps round (as the seeds always have) instead of being undefined.
    Noise noise(static_cast<std::uint32_t>(static_cast<std::int64_t>(start * 44101.0)) +
                static_cast<std::uint32_t>(drum));
    switch (drum) {
        case Drum::Kick: {
            Phase phase;
            return renderHit(buffer, start, 0.45, velocity, pan, [&](double t) {
                // The pitch drops from 130 Hz towards 45 Hz. A moving frequency has to be summed
                // in a Phase; the fixed tones of the other drums can be computed straight from t.
                phase.advance(45.0 + 85.0 * decay(t, 0.035));
                return 0.95 * sine(phase.value) * decay(t, 0.26) +
                       0.25 * noise.next() * decay(t, 0.002);
            });
        }
        case Drum::Snare: {
            Biquad band = Biquad::bandpass(3200, 0.7);
            return renderHit(buffer, start, 0.32, velocity, pan, [&](double t) {
                const double tone =
                    (0.5 * sinRadians(TAU * 182 * t) + 0.3 * sinRadians(TAU * 330 * t)) *
                    decay(t, 0.05);
                return 0.55 * tone + 0.8 * band.process(noise.next()) * decay(t, 0.13);
            });
        }
        case Drum::Clap: {
            Biquad band = Biquad::bandpass(1250, 1.1);
            return renderHit(buffer, start, 0.4, velocity, pan, [&](double t) {
                double envelope = 0.0;
                // Three quick bursts, 11 ms apart, imitate several hands. Taking the maximum
                // rather than the sum makes each burst lift the envelope back to 1 and no higher;
                // from 30 ms a longer, quieter tail takes over.
                for (const double burst : {0.0, 0.011, 0.022}) {
                    if (t >= burst) {
                        envelope = std::max(envelope, decay(t - burst, 0.004));
                    }
                }
                if (t > 0.03) {
                    envelope = std::max(envelope, 0.55 * decay(t - 0.03, 0.09));
                }
                return 1.2 * band.process(noise.next()) * envelope;
            });
        }
        case Drum::ClosedHat:
        case Drum::OpenHat: {
            Biquad high = Biquad::highpass(7200, 0.8);
            // The two hats differ only in this fall, which also sets the length: 0.128 s closed,
            // 0.88 s open.
            const double fall = drum == Drum::ClosedHat ? 0.032 : 0.22;
            return renderHit(buffer, start, fall * 4.0, velocity, pan, [&](double t) {
                return 0.45 * high.process(noise.next()) * decay(t, fall);
            });
        }
        case Drum::Ride: {
            Biquad high = Biquad::highpass(5200, 0.7);
            return renderHit(buffer, start, 1.1, velocity, pan, [&](double t) {
                const double ping = (sinRadians(TAU * 3120 * t) + 0.7 * sinRadians(TAU * 4372 * t) +
                                     0.5 * sinRadians(TAU * 5211 * t)) *
                                    decay(t, 0.22);
                return 0.18 * high.process(noise.next()) * decay(t, 0.35) + 0.02 * ping;
            });
        }
        case Drum::Shaker: {
            Biquad band = Biquad::bandpass(6200, 0.8);
            return renderHit(buffer, start, 0.13, velocity, pan, [&](double t) {
                // The decay waits for the 12 ms rise to finish; the max keeps its time at zero
                // until then, so halfway up, at 6 ms, the envelope is simply 0.5.
                const double envelope =
                    std::min(1.0, t / 0.012) * decay(std::max(0.0, t - 0.012), 0.045);
                return 0.6 * band.process(noise.next()) * envelope;
            });
        }
        case Drum::Conga: {
            Phase phase;
            return renderHit(buffer, start, 0.45, velocity, pan, [&](double t) {
                phase.advance(215.0 * (1.0 + 0.25 * decay(t, 0.01)));
                return 0.7 * sine(phase.value) * decay(t, 0.15) +
                       0.15 * noise.next() * decay(t, 0.004);
            });
        }
        case Drum::Clave:
            return renderHit(buffer, start, 0.1, velocity, pan, [&](double t) {
                return 0.5 * sinRadians(TAU * 2500 * t) * decay(t, 0.022);
            });
        case Drum::Crash: {
            Biquad high = Biquad::highpass(3600, 0.6);
            Biquad shimmer = Biquad::bandpass(9000, 2.0);
            return renderHit(buffer, start, 2.4, velocity, pan, [&](double t) {
                // Drawn once so both filters shape the same noise. The 9 kHz band fades more
                // slowly than the rest, so the crash thins into a shimmer.
                const double hiss = noise.next();
                return std::min(1.0, t / 0.004) * (0.35 * high.process(hiss) * decay(t, 0.9) +
                                                   0.2 * shimmer.process(hiss) * decay(t, 1.4));
            });
        }
    }
}

}  // namespace sound
