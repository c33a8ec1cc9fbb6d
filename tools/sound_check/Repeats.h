#pragma once

#include "sound_meter/Audio.h"

namespace check {

// How long a piece of music plays before it comes round to what it played already. The piece
// is cut into frames of about 93 ms, one every 23 ms, and each frame described by its energy in
// sixth-octave bands from 100 Hz to 8 kHz (melody, chords and drums all show there); at every
// lag the description is correlated with itself moved by that lag, round the loop. A passage
// played again note for note correlates near 1; the same chords under another melody, lead or
// groove fall well short.
struct Repeat {
    double seconds;           // the shortest lag that correlates REPEAT_CORRELATION or more,
                              // else the whole loop
    double mostCorrelated;    // the highest correlation at any lag of 2 s or more
    double mostCorrelatedAt;  // and that lag, in seconds
};

inline constexpr double REPEAT_CORRELATION = 0.9;

Repeat findRepeat(const meter::Audio& music);

}  // namespace check
