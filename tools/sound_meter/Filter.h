#pragma once

#include <vector>

namespace meter {

// A second-order section with normalised coefficients (a0 = 1).
class Biquad {
  public:
    Biquad(double b0, double b1, double b2, double a1, double a2)
        : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}
    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Sections run one after the other over a whole channel.
using Cascade = std::vector<Biquad>;
std::vector<double> filtered(Cascade cascade, const std::vector<double>& samples);

// Fourth-order Butterworth filters (24 dB an octave), as two sections.
Cascade butterworthHighPass(double frequency, int sampleRate);
Cascade butterworthLowPass(double frequency, int sampleRate);

// The two stages of the loudness meter's K-weighting: the head's high shelf and the
// low-frequency roll-off, derived for any sample rate from their analogue prototypes.
Cascade kWeighting(int sampleRate);

}  // namespace meter
