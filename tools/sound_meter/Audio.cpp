/*
 * Gives the measurements their basic operations on samples and levels. Clips are taken by value
 * and the changed copy returned, so the caller's audio stays as it was.
 */
#include "sound_meter/Audio.h"

#include <algorithm>
#include <cmath>

namespace meter {

Audio asStereo(Audio audio) {
    if (audio.channels.size() == 1) {
        audio.channels.push_back(audio.channels.front());
    }
    return audio;
}

Audio scaled(Audio audio, double gain) {
    for (std::vector<double>& channel : audio.channels) {
        for (double& sample : channel) {
            sample *= gain;
        }
    }
    return audio;
}

double samplePeak(const Audio& audio) {
    double peak = 0.0;
    for (const std::vector<double>& channel : audio.channels) {
        for (const double sample : channel) {
            peak = std::max(peak, std::abs(sample));
        }
    }
    return peak;
}

double toDecibels(double ratio) {
    // A ratio of 0.5 gives -6.02 dB. Zero has no finite logarithm, so silence reads -200.
    return ratio > 0.0 ? 20.0 * std::log10(ratio) : -200.0;
}

double fromDecibels(double decibels) {
    return std::pow(10.0, decibels / 20.0);
}

}  // namespace meter
