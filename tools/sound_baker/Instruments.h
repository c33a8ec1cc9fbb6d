#pragma once

#include "Mix.h"

namespace sound {

enum class Instrument {
    ElectricPiano,  // soft bell-like keys (two-operator FM)
    Vibraphone,     // mellow bars with a slow tremolo
    Bell,           // glockenspiel and chimes
    Marimba,        // wooden bars
    SteelDrum,      // island pan
    Brass,          // a filtered sawtooth section
    Pluck,          // plucked string (Karplus-Strong)
    SynthLead,      // bright detuned saws
    SynthArp,       // short filtered pulse
    Pad,            // slow soft chord bed
    Bass,           // round electric bass
    SynthBass,      // filtered saw bass
};

enum class Drum { Kick, Snare, Clap, ClosedHat, OpenHat, Ride, Shaker, Conga, Clave, Crash };

struct Note {
    Instrument instrument;
    double start;     // seconds from the start of the mix
    double duration;  // seconds held; the release rings on after it
    double pitch;     // MIDI note number
    double velocity;  // 0..1
    double pan;       // -1 left .. 1 right
};

void playNote(StereoBuffer& buffer, const Note& note);
void playDrum(StereoBuffer& buffer, Drum drum, double start, double velocity, double pan);

}  // namespace sound
