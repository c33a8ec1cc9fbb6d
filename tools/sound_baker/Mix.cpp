/*
 * Collects samples into a two-channel buffer, then adds a room, centres the signal, ends one-shots
 * with a fade and brings the result to a target loudness under a peak ceiling. Both channels keep
 * the same length, and the buffer's loop flag decides how each stage treats the ends: a loop wraps
 * round its seam, a one-shot grows or meets silence. finishOneShot runs removeDc itself, and level
 * calls limit after each change of gain, since raising the loudness can push peaks over the
 * ceiling. The reverb and the limiter go over a loop twice, so that their state at the seam comes
 * from the loop's own end.
 */
#include "Mix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <numbers>
#include <optional>
#include <utility>

#include "Synth.h"
#include "sound_meter/Loudness.h"
#include "sound_meter/SoundTargets.h"

namespace sound {

StereoBuffer::StereoBuffer(std::size_t frames, bool loops)
    : loops_(loops), left_(frames, 0.0), right_(frames, 0.0) {}

// Turns a frame number into a valid index. A loop needs at least one frame, because its length is
// the divisor.
std::size_t StereoBuffer::place(std::int64_t frame) {
    if (loops_) {
        const auto length = static_cast<std::int64_t>(left_.size());
        // The second modulo is for negative frames, whose remainder is negative in C++: with a
        // length of 100, frame -3 gives -3, then 97, while frame 250 gives 50.
        return static_cast<std::size_t>(((frame % length) + length) % length);
    }
    // Callers have already dropped negative frames for a one-shot; here one would turn into a huge
    // index.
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
    // The sine and cosine are worked out again only when the pan changes. Pan 0 gives an angle of
    // pi/4 and about 0.707 on each side; pan -1 gives angle 0, so all of it goes left. The squares
    // of the two gains add up to 1.
    if (pan != pan_) {
        const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
        pan_ = pan;
        leftGain_ = std::cos(angle);
        rightGain_ = std::sin(angle);
    }
    const std::size_t index = place(frame);
    left_[index] += value * leftGain_;
    right_[index] += value * rightGain_;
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
    // Going through addStereo lets a longer mix wrap round a loop or lengthen a one-shot.
    for (std::size_t i = 0; i < other.frames(); ++i) {
        addStereo(static_cast<std::int64_t>(i), other.left_[i] * gain, other.right_[i] * gain);
    }
}

namespace {

class Comb {
  public:
    explicit Comb(std::size_t length) : line_(length, 0.0) {}
    // Reads the oldest sample before overwriting it, so the delay is exactly the line's length.
    // What is fed back passes through a one-pole low-pass first: more damping makes the high
    // frequencies die sooner.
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
// Added to each delay length on the right, so its first comb is 1139 samples long against 1116 on
// the left.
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
    // The combs all hear the same input and are summed; the all-passes then run one after another
    // on that sum.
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
    // Writing a zero far past the end is just a way to make the buffer grow, so the frame count
    // has to be read after it.
    if (!buffer.loops()) {
        // Room for the tail to die away.
        buffer.add(static_cast<std::int64_t>(buffer.frames() + SAMPLE_RATE * 1.5), 0.0, 0.0);
    }
    Channel left(0);
    Channel right(SPREAD);
    // A roomSize of 0 to 1 gives a feedback of 0.7 to 0.98. It has to stay below 1 or the combs
    // would build up instead of dying away.
    const double feedback = 0.7 + 0.28 * roomSize;
    constexpr double inputGain = 0.015;
    const std::size_t frames = buffer.frames();
    // The wet signal is kept apart until the end, so that a loop's second pass still reads the dry
    // mix and not its own reverb.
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

// A loop repeats exactly, so taking away its mean leaves it seamless; a one-shot goes
// through a gentle high-pass instead.
void removeDc(StereoBuffer& buffer) {
    for (std::vector<double>* channel : {&buffer.left(), &buffer.right()}) {
        if (buffer.loops()) {
            double mean = 0.0;
            for (const double sample : *channel) {
                mean += sample;
            }
            // The lower bound of 1 avoids dividing by zero when the channel is empty.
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

namespace {

// The fade may begin a little under the measured target, since levelling may limit the loudest
// moment and so lift the tail against it.
constexpr double FADE_START_BELOW_LOUDEST_DB = meter::targets::FADE_START_MOST_DB - 10.0;
constexpr double LIMITER_LOOK_AHEAD_SECONDS = 0.0015;
constexpr double LIMITER_RELEASE_SECONDS = 0.06;

meter::Audio asAudio(const StereoBuffer& buffer) {
    meter::Audio audio;
    audio.sampleRate = SAMPLE_RATE;
    audio.channels = {buffer.left(), buffer.right()};
    return audio;
}

}  // namespace

void finishOneShot(StereoBuffer& buffer) {
    using meter::targets::LOUDEST_WINDOW_SECONDS;
    using meter::targets::ONE_SHOT_FADE_SECONDS;
    removeDc(buffer);
    // Silence after the end, so the windows reach over all of the tail.
    const auto padding =
        static_cast<std::size_t>((LOUDEST_WINDOW_SECONDS + ONE_SHOT_FADE_SECONDS) * SAMPLE_RATE);
    buffer.left().resize(buffer.frames() + padding, 0.0);
    // The left channel has already grown, and frames() reads its size, so the right one copies
    // that length without adding the padding again.
    buffer.right().resize(buffer.left().size(), 0.0);
    constexpr double hopSeconds = 0.001;
    const std::vector<double> powers =
        meter::windowPowers(asAudio(buffer), LOUDEST_WINDOW_SECONDS, hopSeconds);
    if (powers.empty()) {
        return;
    }
    const double loudest = *std::max_element(powers.begin(), powers.end());
    // These are powers, so decibels are divided by 10, not 20. In a silent clip the threshold is 0
    // and every window reaches it, which puts the fade after the last one.
    const double quiet = loudest * std::pow(10.0, FADE_START_BELOW_LOUDEST_DB / 10.0);
    std::size_t lastLoud = 0;
    for (std::size_t i = 0; i < powers.size(); ++i) {
        if (powers[i] >= quiet) {
            lastLoud = i;
        }
    }
    // The 50 ms before the fade are all under the starting level.
    const auto fadeStart = static_cast<std::size_t>(
        (static_cast<double>(lastLoud + 1) * hopSeconds + LOUDEST_WINDOW_SECONDS) * SAMPLE_RATE);
    const auto fade = static_cast<std::size_t>(ONE_SHOT_FADE_SECONDS * SAMPLE_RATE);
    // A clip that ends sooner (a click) is lengthened with silence, so its fade, too, begins
    // once it has rung out.
    const std::size_t end = fadeStart + fade;
    buffer.left().resize(end, 0.0);
    buffer.right().resize(end, 0.0);
    for (std::size_t k = 0; k < fade; ++k) {
        const std::size_t i = end - fade + k;
        // Counting from k + 1 makes the factor exactly 0.5 - 0.5 = 0 on the last frame.
        const double tail =
            0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(k + 1) / fade);
        buffer.left()[i] *= tail;
        buffer.right()[i] *= tail;
    }
}

void limit(StereoBuffer& buffer, double ceiling) {
    const std::size_t frames = buffer.frames();
    if (frames == 0) {
        return;
    }
    const auto span = static_cast<std::size_t>(LIMITER_LOOK_AHEAD_SECONDS * SAMPLE_RATE);
    // Values with `margin` more on either side: round the seam for a loop, no need for gain
    // past the ends of a one-shot.
    const std::size_t margin = 2 * span + 1;
    const auto padded = [&](const std::vector<double>& values) {
        std::vector<double> out(frames + 2 * margin, 1.0);
        std::copy(values.begin(), values.end(), out.begin() + static_cast<std::ptrdiff_t>(margin));
        if (buffer.loops()) {
            for (std::size_t k = 0; k < margin; ++k) {
                // The modulo lets the margin go round more than once when a loop is shorter than
                // it.
                out[margin - 1 - k] = values[(frames - 1 - k % frames)];
                out[margin + frames + k] = values[k % frames];
            }
        }
        return out;
    };
    std::vector<double> wanted(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double magnitude = std::max(std::abs(buffer.left()[i]), std::abs(buffer.right()[i]));
        // Both channels share one gain, taken from the louder, so the stereo image doesn't shift.
        // With a ceiling of 0.5, a peak of 0.8 wants 0.625.
        wanted[i] = magnitude > ceiling ? ceiling / magnitude : 1.0;
    }
    const std::vector<double> wantedAround = padded(wanted);
    // The least gain any sample within the look-ahead needs, then its mean over the same
    // span: every sample still gets at most the gain it needs, and the gain moves in ramps.
    std::vector<double> least(frames);
    // Holds indices with their gains rising from front to back, so the front is the least in the
    // window and each sample enters and leaves once.
    std::deque<std::pair<std::size_t, double>> window;
    // Starts 2 * span early, so the window already holds everything from i - span to i + span when
    // the first real frame is reached.
    for (std::size_t i = margin - 2 * span; i < margin + frames; ++i) {
        const std::size_t incoming = i + span;
        const double value = wantedAround[incoming];
        while (!window.empty() && window.back().second >= value) {
            window.pop_back();
        }
        window.emplace_back(incoming, value);
        while (window.front().first + span < i) {
            window.pop_front();
        }
        if (i >= margin) {
            least[i - margin] = window.front().second;
        }
    }
    const std::vector<double> leastAround = padded(least);
    std::vector<double> smooth(frames);
    double sum = 0.0;
    // Each of the 2 * span + 1 values averaged for a sample is a minimum whose window includes
    // that sample, so none exceeds the gain it wants, and neither does their mean.
    for (std::size_t k = margin - span; k <= margin + span; ++k) {
        sum += leastAround[k];
    }
    for (std::size_t i = 0; i < frames; ++i) {
        smooth[i] = sum / static_cast<double>(2 * span + 1);
        sum += leastAround[margin + i + span + 1] - leastAround[margin + i - span];
    }
    // The gain comes back slowly, never faster than the need allows; a loop goes round twice
    // so its seam recovers as any other moment does.
    const double recovery = 1.0 - std::exp(-1.0 / (LIMITER_RELEASE_SECONDS * SAMPLE_RATE));
    double gain = 1.0;
    const int passes = buffer.loops() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            // A drop is taken at once, as smooth already slopes down ahead of the peak; a rise
            // closes a small share of the gap to 1 per frame, about 63% in the release time.
            gain = std::min(smooth[i], gain + (1.0 - gain) * recovery);
            // A loop's first pass only settles the gain; the samples change in the last one.
            if (pass == passes - 1) {
                buffer.left()[i] *= gain;
                buffer.right()[i] *= gain;
            }
        }
    }
}

double level(StereoBuffer& buffer, const Level& target, bool stereo) {
    if (!stereo) {
        for (std::size_t i = 0; i < buffer.frames(); ++i) {
            const double mono = 0.5 * (buffer.left()[i] + buffer.right()[i]);
            buffer.left()[i] = mono;
            buffer.right()[i] = mono;
        }
    }
    const auto loudness = [&] {
        return meter::integratedLoudness(meter::scaled(asAudio(buffer), target.volume));
    };
    const auto peak = [&] {
        double highest = 0.0;
        for (std::size_t i = 0; i < buffer.frames(); ++i) {
            highest = std::max({highest, std::abs(buffer.left()[i]), std::abs(buffer.right()[i])});
        }
        return highest;
    };
    double reached = loudness();
    for (int round = 0; round < 8 && std::abs(reached - target.lufs) > 0.1; ++round) {
        const double highest = peak();
        const double wanted = std::pow(10.0, (target.lufs - reached) / 20.0);
        // Caps the peak that goes into the limiter in this round. With a ceiling of 0.5 and
        // mostLimiting 2.5 it may reach 1.25, so a mix peaking at 0.25 is raised at most five
        // times. Silence has no peak to divide by.
        const double gain = highest > 0.0
                                ? std::min(wanted, target.mostLimiting * target.ceiling / highest)
                                : wanted;
        if (std::abs(gain - 1.0) < 1e-3) {
            break;
        }
        for (std::size_t i = 0; i < buffer.frames(); ++i) {
            buffer.left()[i] *= gain;
            buffer.right()[i] *= gain;
        }
        limit(buffer, target.ceiling);
        reached = loudness();
    }
    // Needed even when the loop above never ran: a mix already at its loudness can still have
    // peaks over the ceiling.
    limit(buffer, target.ceiling);
    return loudness();
}

}  // namespace sound
