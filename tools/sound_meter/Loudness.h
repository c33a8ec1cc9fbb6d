#pragma once

#include <vector>

#include "sound_meter/Audio.h"

namespace meter {

// Integrated loudness in LUFS as the broadcast loudness meter (ITU-R BS.1770-4) reads it:
// K-weighted, in 400 ms blocks that overlap by three quarters, with the absolute gate at
// -70 LUFS and the relative gate 10 LU under the blocks that pass it. A clip shorter than one
// block is read as one block, with silence after it: what the ear makes of a click is its
// energy over the time it integrates. Channels count as they are (pass `asStereo` for how a
// mono clip sounds from two speakers). -200 for silence.
double integratedLoudness(const Audio& audio);

// The same after a fourth-order Butterworth high-pass at `frequency`: what a small speaker
// that gives nothing below it leaves of the sound.
double loudnessAbove(const Audio& audio, double frequency);

// The power of every window of `windowSeconds`, one every `hopSeconds`, from the first frame:
// each channel's mean square, added over the channels.
std::vector<double> windowPowers(const Audio& audio, double windowSeconds, double hopSeconds);

// The same filtered to one band (fourth-order Butterworth edges) first.
Audio bandPassed(const Audio& audio, double low, double high);
Audio highPassed(const Audio& audio, double frequency);

// Power <-> decibels (10 log10).
double powerToDecibels(double power);

}  // namespace meter
