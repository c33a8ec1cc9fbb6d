#include "Mix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Synth.h"

namespace sound {

StereoBuffer::StereoBuffer(std::size_t frames, bool loops)
    : loops_(loops), left_(frames, 0.0), right_(frames, 0.0) {}

std::size_t StereoBuffer::place(std::int64_t frame) {
    if (loops_) {
        const auto length = static_cast<std::int64_t>(left_.size());
        return static_cast<std::size_t>(((frame % length) + length) % length);
    }
    const auto index = static_cast<std::size_t>(frame);
    if (index >= left_.size()) {
        left_.resize(index + 1, 0.0);
        right_.resize(index + 1, 0.0);
    }
    return index;
}

void StereoBuffer::add(std::int64_t frame, double value, double pan) {
    if (!loops_ && frame < 0) {
        return;
    }
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const std::size_t index = place(frame);
    left_[index] += value * std::cos(angle);
    right_[index] += value * std::sin(angle);
}

void StereoBuffer::addStereo(std::int64_t frame, double left, double right) {
    if (!loops_ && frame < 0) {
        return;
    }
    const std::size_t index = place(frame);
    left_[index] += left;
    right_[index] += right;
}

void StereoBuffer::mix(const StereoBuffer& other, double gain) {
    for (std::size_t i = 0; i < other.frames(); ++i) {
        addStereo(static_cast<std::int64_t>(i), other.left_[i] * gain, other.right_[i] * gain);
    }
}

namespace {

class Comb {
  public:
    explicit Comb(std::size_t length) : line_(length, 0.0) {}
    double process(double input, double feedback, double damping) {
        const double output = line_[at_];
        store_ = output * (1.0 - damping) + store_ * damping;
        line_[at_] = input + store_ * feedback;
        at_ = (at_ + 1) % line_.size();
        return output;
    }

  private:
    std::vector<double> line_;
    std::size_t at_ = 0;
    double store_ = 0.0;
};

class AllPass {
  public:
    explicit AllPass(std::size_t length) : line_(length, 0.0) {}
    double process(double input) {
        const double delayed = line_[at_];
        const double output = delayed - input;
        line_[at_] = input + delayed * 0.5;
        at_ = (at_ + 1) % line_.size();
        return output;
    }

  private:
    std::vector<double> line_;
    std::size_t at_ = 0;
};

// Delay lengths in samples at 44.1 kHz; the right channel's are a little longer so the room
// sounds wide.
constexpr std::array<std::size_t, 8> COMBS{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> ALL_PASSES{556, 441, 341, 225};
constexpr std::size_t SPREAD = 23;

struct Channel {
    std::vector<Comb> combs;
    std::vector<AllPass> allPasses;
    explicit Channel(std::size_t spread) {
        for (const std::size_t length : COMBS) {
            combs.emplace_back(length + spread);
        }
        for (const std::size_t length : ALL_PASSES) {
            allPasses.emplace_back(length + spread);
        }
    }
    double process(double input, double feedback, double damping) {
        double sum = 0.0;
        for (Comb& comb : combs) {
            sum += comb.process(input, feedback, damping);
        }
        for (AllPass& pass : allPasses) {
            sum = pass.process(sum);
        }
        return sum;
    }
};

}  // namespace

void addReverb(StereoBuffer& buffer, double wet, double roomSize, double damping) {
    if (!buffer.loops()) {
        // Room for the tail to die away.
        buffer.add(static_cast<std::int64_t>(buffer.frames() + SAMPLE_RATE * 1.5), 0.0, 0.0);
    }
    Channel left(0);
    Channel right(SPREAD);
    const double feedback = 0.7 + 0.28 * roomSize;
    constexpr double inputGain = 0.015;
    const std::size_t frames = buffer.frames();
    std::vector<double> wetLeft(frames, 0.0);
    std::vector<double> wetRight(frames, 0.0);
    const int passes = buffer.loops() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double input = (buffer.left()[i] + buffer.right()[i]) * inputGain;
            wetLeft[i] = left.process(input, feedback, damping);
            wetRight[i] = right.process(input, feedback, damping);
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        buffer.left()[i] += wetLeft[i] * wet;
        buffer.right()[i] += wetRight[i] * wet;
    }
}

namespace {

// A loop repeats exactly, so taking away its mean leaves it seamless; a one-shot goes
// through a gentle high-pass instead.
void removeDc(StereoBuffer& buffer) {
    for (std::vector<double>* channel : {&buffer.left(), &buffer.right()}) {
        if (buffer.loops()) {
            double mean = 0.0;
            for (const double sample : *channel) {
                mean += sample;
            }
            mean /= static_cast<double>(std::max<std::size_t>(1, channel->size()));
            for (double& sample : *channel) {
                sample -= mean;
            }
        } else {
            Biquad blocker = Biquad::highpass(18.0, 0.6);
            for (double& sample : *channel) {
                sample = blocker.process(sample);
            }
        }
    }
}

}  // namespace

void master(StereoBuffer& buffer, double targetRms) {
    removeDc(buffer);
    double sum = 0.0;
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        sum += buffer.left()[i] * buffer.left()[i] + buffer.right()[i] * buffer.right()[i];
    }
    const double rms = std::sqrt(sum / std::max<std::size_t>(1, 2 * buffer.frames()));
    const double gain = rms > 0.0 ? targetRms / rms : 1.0;
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        buffer.left()[i] = softClip(buffer.left()[i] * gain);
        buffer.right()[i] = softClip(buffer.right()[i] * gain);
    }
}

void normalisePeak(StereoBuffer& buffer, double peak, double longest) {
    removeDc(buffer);
    double loudest = 0.0;
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        loudest = std::max({loudest, std::abs(buffer.left()[i]), std::abs(buffer.right()[i])});
    }
    const double gain = loudest > 0.0 ? peak / loudest : 1.0;
    std::size_t fade = 0;
    if (!buffer.loops()) {
        // The room's tail is cut where it falls below -60 dB of the peak, or at `longest`.
        const double quiet = loudest * 1e-3;
        std::size_t last = buffer.frames();
        while (last > 1 && std::abs(buffer.left()[last - 1]) < quiet &&
               std::abs(buffer.right()[last - 1]) < quiet) {
            --last;
        }
        fade = std::min<std::size_t>(last, SAMPLE_RATE * 8 / 100);
        const auto limit = static_cast<std::size_t>(longest * SAMPLE_RATE);
        if (longest > 0.0 && last > limit) {
            last = limit;
            fade = std::min<std::size_t>(limit * 3 / 10, SAMPLE_RATE * 35 / 100);
        }
        buffer.left().resize(last);
        buffer.right().resize(last);
    }
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        const std::size_t fromEnd = buffer.frames() - i;
        // A raised-cosine fade: no corner where it starts, silence where it ends.
        const double tail =
            fromEnd < fade
                ? 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(fromEnd) / fade)
                : 1.0;
        buffer.left()[i] *= gain * tail;
        buffer.right()[i] *= gain * tail;
    }
}

}  // namespace sound
