// The sound effects. Every popup jingle is grander than the one for a smaller win: longer,
// more voices, more coins.

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "Instruments.h"
#include "Sounds.h"
#include "Synth.h"
#include "game/audio/SoundLevels.h"

namespace sound {
namespace {

using I = Instrument;

constexpr double ROLLING_SECONDS = 1.5;  // the reel rattle loops while the reels turn

StereoBuffer oneShot() {
    return StereoBuffer(1, false);
}

// Adds `sample(t)` for `length` seconds from `start`, in the middle of the stereo field.
void addSound(StereoBuffer& buffer, double start, double length,
              const std::function<double(double t)>& sample) {
    const auto first = static_cast<std::int64_t>(std::llround(start * SAMPLE_RATE));
    const auto frames = static_cast<std::int64_t>(length * SAMPLE_RATE);
    for (std::int64_t i = 0; i < frames; ++i) {
        buffer.add(first + i, sample(static_cast<double>(i) / SAMPLE_RATE), 0.0);
    }
}

void notes(StereoBuffer& buffer, Instrument instrument, double start, double step,
           const std::vector<int>& pitches, double length, double velocity) {
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        playNote(buffer, {instrument, start + step * static_cast<double>(i), length,
                          static_cast<double>(pitches[i]), velocity, 0.0});
    }
}

void chord(StereoBuffer& buffer, Instrument instrument, double start, double length,
           const std::vector<int>& pitches, double velocity) {
    notes(buffer, instrument, start, 0.0, pitches, length, velocity / std::sqrt(pitches.size()));
}

// Coins pouring out: high pings on a pentatonic scale and small metallic clinks.
void coinShower(StereoBuffer& buffer, double start, double length, int coins, std::uint32_t seed) {
    Noise dice(seed);
    constexpr int pentatonic[] = {0, 2, 4, 7, 9};
    for (int i = 0; i < coins; ++i) {
        const double at = start + dice.uniform() * length;
        const int pitch = 96 + pentatonic[static_cast<int>(dice.uniform() * 5) % 5] +
                          (dice.uniform() < 0.3 ? 12 : 0);
        playNote(buffer,
                 {I::Bell, at, 0.1, static_cast<double>(pitch), 0.18 + 0.12 * dice.uniform(), 0.0});
        Biquad clink = Biquad::bandpass(6500 + 2500 * dice.uniform(), 3.0);
        Noise hiss(seed + static_cast<std::uint32_t>(i) * 7919u);
        addSound(buffer, at, 0.05,
                 [&](double t) { return 0.5 * clink.process(hiss.next()) * decay(t, 0.008); });
    }
}

void drumRoll(StereoBuffer& buffer, double start, double length) {
    const int strokes = static_cast<int>(length * 24);
    for (int i = 0; i < strokes; ++i) {
        const double progress = static_cast<double>(i) / strokes;
        playDrum(buffer, Drum::Snare, start + i / 24.0, 0.25 + 0.45 * progress, 0.0);
    }
}

StereoBuffer click() {
    StereoBuffer buffer = oneShot();
    Noise noise(11);
    Biquad high = Biquad::highpass(4000);
    double phase = 0.0;
    addSound(buffer, 0.0, 0.07, [&](double t) {
        phase += (1300.0 + 700.0 * decay(t, 0.01)) / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.0008);
        return attack * (std::sin(TAU * phase) * decay(t, 0.025) +
                         0.5 * high.process(noise.next()) * decay(t, 0.002));
    });
    finishOneShot(buffer);
    return buffer;
}

StereoBuffer spinButton() {
    StereoBuffer buffer = oneShot();
    Noise noise(12);
    Biquad low = Biquad::lowpass(800);
    addSound(buffer, 0.0, 0.3, [&](double t) {
        return 0.3 * std::sin(TAU * 95 * t) * decay(t, 0.08) +
               0.4 * low.process(noise.next()) * decay(t, 0.03);
    });
    Biquad sweep = Biquad::lowpass(800);
    Biquad airy = Biquad::highpass(600);
    int counter = 0;
    addSound(buffer, 0.02, 0.35, [&](double t) {
        if (counter++ % 32 == 0) {
            sweep.retuneLowpass(800 + 9000 * t);
        }
        const double envelope = std::min(1.0, t / 0.12) * decay(t, 0.12);
        return 0.45 * sweep.process(airy.process(noise.next())) * envelope;
    });
    notes(buffer, I::Bell, 0.06, 0.06, {84, 88, 91, 96}, 0.2, 0.55);
    addReverb(buffer, 0.2, 0.5, 0.4);
    finishOneShot(buffer);
    return buffer;
}

// The reels' rattle. Every part repeats a whole number of times in the loop, so the clip
// joins end to start without a seam.
StereoBuffer rolling() {
    StereoBuffer buffer(static_cast<std::size_t>(ROLLING_SECONDS * SAMPLE_RATE), true);
    constexpr int ticksPerReel[] = {19, 20, 21, 22, 23};
    for (int reel = 0; reel < 5; ++reel) {
        const int ticks = ticksPerReel[reel];
        for (int i = 0; i < ticks; ++i) {
            const double at = (i + reel * 0.17) * ROLLING_SECONDS / ticks;
            Noise noise(static_cast<std::uint32_t>(reel * 1000 + i));
            Biquad band = Biquad::bandpass(650 + 90 * reel, 2.0);
            addSound(buffer, at, 0.03, [&](double t) {
                return 0.6 * band.process(noise.next()) * decay(t, 0.006) +
                       0.25 * std::sin(TAU * (520 + 60 * reel) * t) * decay(t, 0.005);
            });
        }
    }
    // Whirr and a little rumble (a phone gives nothing of the rumble, so it only colours the
    // sound on bigger speakers): filtered noise run round the loop twice so the filter's state
    // at the loop's end carries into its start.
    const std::size_t frames = buffer.frames();
    Noise noise(13);
    std::vector<double> source(frames);
    for (double& sample : source) {
        sample = noise.next();
    }
    Biquad rumble = Biquad::lowpass(180, 0.8);
    Biquad whirr = Biquad::bandpass(560, 1.2);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / SAMPLE_RATE;
            const double low = rumble.process(source[i]);
            const double mid = whirr.process(source[i]);
            if (pass == 1) {
                const double flutter = 1.0 + 0.35 * std::sin(TAU * (20.0 / ROLLING_SECONDS) * t);
                const double hum = 0.05 * std::sin(TAU * (82.0 / ROLLING_SECONDS) * t) *
                                   (1.0 + 0.3 * std::sin(TAU * (10.0 / ROLLING_SECONDS) * t));
                buffer.add(static_cast<std::int64_t>(i), 0.25 * low + 0.5 * mid * flutter + hum,
                           0.0);
            }
        }
    }
    removeDc(buffer);
    return buffer;
}

// A reel locking into place: a hard wooden clack with a latch after it, most of it above a
// phone speaker's lowest note and clear of the rattle of the reels still turning, with only a
// little thump under it.
StereoBuffer stopReel() {
    StereoBuffer buffer = oneShot();
    Noise noise(14);
    Biquad clack = Biquad::bandpass(2600, 1.2);
    Biquad body = Biquad::bandpass(1100, 2.5);
    addSound(buffer, 0.0, 0.25, [&](double t) {
        const double hiss = noise.next();
        const double attack = std::min(1.0, t / 0.0005);
        const double block = 0.55 * std::sin(TAU * 930 * t) * decay(t, 0.028) +
                             0.35 * std::sin(TAU * 1470 * t) * decay(t, 0.018);
        const double thump =
            0.25 * std::sin(TAU * (160.0 + 90.0 * decay(t, 0.01)) * t) * decay(t, 0.035);
        return attack * (block + thump + 1.4 * clack.process(hiss) * decay(t, 0.006) +
                         0.8 * body.process(hiss) * decay(t, 0.02));
    });
    for (const double at : {0.045, 0.075}) {
        Biquad tick = Biquad::bandpass(3400, 2.0);
        addSound(buffer, at, 0.03,
                 [&](double t) { return 0.6 * tick.process(noise.next()) * decay(t, 0.004); });
    }
    finishOneShot(buffer);
    return buffer;
}

// Popup 0: free spins, a magic run up the scale and a shimmering chord.
StereoBuffer freeSpinsJingle() {
    StereoBuffer buffer = oneShot();
    chord(buffer, I::Pad, 0.0, 1.1, {60, 64, 67, 72}, 0.7);
    notes(buffer, I::Bell, 0.0, 0.06, {84, 86, 88, 91, 93, 96, 98, 100}, 0.15, 0.5);
    chord(buffer, I::Bell, 0.55, 0.8, {84, 88, 91, 96}, 0.9);
    coinShower(buffer, 0.3, 1.2, 10, 20);
    addReverb(buffer, 0.4, 0.7, 0.3);
    finishOneShot(buffer);
    return buffer;
}

// Popup 1: the bonus game, a brass call to arms.
StereoBuffer bonusJingle() {
    StereoBuffer buffer = oneShot();
    notes(buffer, I::Brass, 0.0, 0.12, {67, 67, 67}, 0.09, 0.8);
    notes(buffer, I::Brass, 0.4, 0.0, {72}, 0.45, 0.85);
    notes(buffer, I::Brass, 0.95, 0.0, {76}, 0.14, 0.85);
    notes(buffer, I::Brass, 1.1, 0.0, {79}, 0.7, 0.95);
    chord(buffer, I::Brass, 1.1, 0.7, {60, 64, 67}, 0.9);
    notes(buffer, I::Bell, 1.1, 0.0, {91}, 0.5, 0.5);
    playDrum(buffer, Drum::Kick, 1.1, 0.8, 0.0);
    playDrum(buffer, Drum::Crash, 1.1, 0.5, 0.0);
    addReverb(buffer, 0.3, 0.7, 0.3);
    finishOneShot(buffer);
    return buffer;
}

// Popup 2: mega win, two rising phrases, a drum roll, crashes and a long rain of coins.
StereoBuffer megaWinJingle() {
    StereoBuffer buffer = oneShot();
    drumRoll(buffer, 0.0, 0.7);
    notes(buffer, I::Brass, 0.7, 0.12, {67, 72, 76, 79}, 0.1, 0.85);
    chord(buffer, I::Brass, 1.2, 0.5, {65, 69, 72, 77}, 1.0);
    playDrum(buffer, Drum::Crash, 1.2, 0.6, 0.0);
    playDrum(buffer, Drum::Kick, 1.2, 0.9, 0.0);
    notes(buffer, I::Brass, 1.75, 0.12, {69, 72, 77, 81}, 0.1, 0.9);
    chord(buffer, I::Brass, 2.3, 1.3, {60, 64, 67, 72, 76, 79}, 1.2);
    chord(buffer, I::Pad, 2.3, 1.3, {48, 60, 67, 72}, 0.8);
    notes(buffer, I::Bass, 2.3, 0.0, {36}, 1.2, 0.9);
    playDrum(buffer, Drum::Crash, 2.3, 0.8, 0.0);
    playDrum(buffer, Drum::Kick, 2.3, 1.0, 0.0);
    notes(buffer, I::Bell, 2.3, 0.04, {84, 86, 88, 91, 93, 96, 98, 100, 103, 105, 108}, 0.12, 0.45);
    coinShower(buffer, 1.2, 2.4, 40, 22);
    addReverb(buffer, 0.35, 0.8, 0.3);
    finishOneShot(buffer);
    return buffer;
}

// Popup 3: super win, a roll into a brass run and a full chord with coins.
StereoBuffer superWinJingle() {
    StereoBuffer buffer = oneShot();
    drumRoll(buffer, 0.0, 0.5);
    notes(buffer, I::Brass, 0.5, 0.1, {60, 64, 67, 72, 76}, 0.09, 0.85);
    chord(buffer, I::Brass, 1.0, 1.2, {60, 64, 67, 72, 76}, 1.1);
    notes(buffer, I::Bass, 1.0, 0.0, {36}, 1.0, 0.85);
    notes(buffer, I::Bell, 1.0, 0.05, {84, 88, 91, 96, 100}, 0.15, 0.45);
    playDrum(buffer, Drum::Crash, 1.0, 0.7, 0.0);
    playDrum(buffer, Drum::Kick, 1.0, 0.9, 0.0);
    coinShower(buffer, 1.0, 1.6, 22, 23);
    addReverb(buffer, 0.3, 0.75, 0.3);
    finishOneShot(buffer);
    return buffer;
}

// Popup 4: big win, "da-da-da-daa" and a handful of coins.
StereoBuffer bigWinJingle() {
    StereoBuffer buffer = oneShot();
    notes(buffer, I::Brass, 0.0, 0.14, {67, 72, 76}, 0.1, 0.8);
    notes(buffer, I::Brass, 0.42, 0.0, {79}, 0.9, 0.9);
    chord(buffer, I::Brass, 0.42, 0.9, {60, 64, 67, 72}, 0.9);
    playDrum(buffer, Drum::Crash, 0.42, 0.5, 0.0);
    playDrum(buffer, Drum::Kick, 0.42, 0.8, 0.0);
    coinShower(buffer, 0.4, 1.4, 14, 24);
    addReverb(buffer, 0.3, 0.7, 0.3);
    finishOneShot(buffer);
    return buffer;
}

// Popup 5: nice win, a short bright bell chime.
StereoBuffer niceWinJingle() {
    StereoBuffer buffer = oneShot();
    notes(buffer, I::Bell, 0.0, 0.09, {72, 76, 79}, 0.15, 0.6);
    chord(buffer, I::Bell, 0.3, 0.6, {72, 76, 79, 84}, 0.8);
    chord(buffer, I::Marimba, 0.3, 0.4, {60, 64, 67}, 0.6);
    addReverb(buffer, 0.3, 0.6, 0.3);
    finishOneShot(buffer);
    return buffer;
}

StereoBuffer flipCard() {
    StereoBuffer buffer = oneShot();
    Noise noise(15);
    Biquad sweep = Biquad::lowpass(1000);
    Biquad airy = Biquad::highpass(500);
    int counter = 0;
    addSound(buffer, 0.0, 0.22, [&](double t) {
        if (counter++ % 32 == 0) {
            sweep.retuneLowpass(1000 + 30000 * t);
        }
        const double envelope = std::min(1.0, t / 0.06) * decay(std::max(0.0, t - 0.06), 0.05);
        return 0.7 * sweep.process(airy.process(noise.next())) * envelope;
    });
    Biquad snap = Biquad::bandpass(3000, 1.5);
    addSound(buffer, 0.19, 0.08, [&](double t) {
        return 0.8 * snap.process(noise.next()) * decay(t, 0.004) +
               0.4 * std::sin(TAU * 300 * t) * decay(t, 0.02);
    });
    finishOneShot(buffer);
    return buffer;
}

StereoBuffer numberOpen() {
    StereoBuffer buffer = oneShot();
    Noise noise(16);
    double phase = 0.0;
    addSound(buffer, 0.0, 0.12, [&](double t) {
        phase += (250.0 + 450.0 * decay(t, 0.015)) / SAMPLE_RATE;
        const double attack = std::min(1.0, t / 0.001);
        return attack *
               (std::sin(TAU * phase) * decay(t, 0.03) + 0.3 * noise.next() * decay(t, 0.003));
    });
    notes(buffer, I::Bell, 0.05, 0.07, {88, 95}, 0.3, 0.6);
    addReverb(buffer, 0.25, 0.6, 0.3);
    finishOneShot(buffer);
    return buffer;
}

}  // namespace

std::vector<SoundMaker> effectMakers() {
    using game::sound_levels::kStopReelVolume;
    // Loudness as played (LUFS) and the ceiling of the samples. The effects sit within a few
    // LU of each other and of the music; the win popups grow with the win; the ceilings leave
    // room for the music under them (see sound_check for the mixes they must fit).
    return {
        {"Sounds/click", click, false, {-24.0, 0.38}},
        {"Sounds/spin_button", spinButton, false, {-23.0, 0.3}},
        {"Sounds/rolling", rolling, false, {-25.0, 0.25}},
        {"Sounds/stop_reel", stopReel, false, {-23.0, 0.48, kStopReelVolume}},
        {"Sounds/popup_0", freeSpinsJingle, false, {-22.0, 0.43}},
        {"Sounds/popup_1", bonusJingle, false, {-22.0, 0.43}},
        {"Sounds/popup_2", megaWinJingle, false, {-20.5, 0.43}},
        {"Sounds/popup_3", superWinJingle, false, {-21.2, 0.43}},
        {"Sounds/popup_4", bigWinJingle, false, {-21.9, 0.43}},
        {"Sounds/popup_5", niceWinJingle, false, {-22.6, 0.43}},
        {"Sounds/flip_card", flipCard, false, {-24.0, 0.3}},
        {"Sounds/number_open", numberOpen, false, {-23.0, 0.39}},
    };
}

}  // namespace sound
