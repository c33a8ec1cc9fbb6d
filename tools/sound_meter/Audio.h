#pragma once

#include <cstddef>
#include <vector>

namespace meter {

// Sound as the measurements take it: one vector of samples (-1..1) per channel, all the same
// length, at `sampleRate` frames a second.
struct Audio {
    int sampleRate = 44100;
    std::vector<std::vector<double>> channels;

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

// What the device plays: a mono clip comes out of both speakers alike.
Audio asStereo(Audio audio);

// Every sample times `gain`.
Audio scaled(Audio audio, double gain);

// The largest sample, in either direction, of any channel.
double samplePeak(const Audio& audio);

// Amplitude ratio <-> decibels.
double toDecibels(double ratio);
double fromDecibels(double decibels);

}  // namespace meter
