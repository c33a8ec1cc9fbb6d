#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sound_meter/Audio.h"

namespace check {

// The game's sources as the mixer holds them: each clip decoded to 16-bit samples as the
// mixer loads it, on both channels when mono.
using Clips = std::map<std::string, meter::Audio, std::less<>>;

// One source in a moment of play: a clip started at `start` seconds (from its beginning), or a
// loop that has been playing for a while and so may be at any point of itself (`anyPhase`),
// at a volume that may change over the moment (the fades' steps).
struct Voice {
    std::string clip;
    std::function<double(double seconds)> volume;
    double start = 0.0;
    bool anyPhase = false;
    bool loops = false;  // started here, and round again at its end
};

// Something the game plays together, for `seconds`.
struct Moment {
    std::string name;
    double seconds;
    std::vector<Voice> voices;
};

// Every moment of play where sounds overlap, by the sound manager's own volumes and steps.
std::vector<Moment> momentsOfPlay();

// The loudest sample of the mixer's sum over a moment, in dBFS, before it clips: sources added
// as the mixer adds them (each 16-bit sample times its channel's volume of 0..128, over 128).
// A loop at any phase counts at its loudest sample in each direction at every instant, which is
// the worst any phase can give.
double worstPeak(const Moment& moment, const Clips& clips);

}  // namespace check
