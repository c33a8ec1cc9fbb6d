#pragma once

#include "sound_meter/Audio.h"

namespace meter {

// The largest magnitude of the waveform between the samples as well as at them: the clip
// upsampled four times by a windowed-sinc interpolator (as the loudness meter's true-peak
// reading does), or the sample peak when that is larger.
double truePeak(const Audio& audio);

}  // namespace meter
