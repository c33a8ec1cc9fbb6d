#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

// A stereo mix being built. A looping mix has a fixed length and whatever is written past its
// end comes round to its start, so a note ringing over the loop point is heard at the start
// and the loop joins without a click. A one-shot mix grows to fit what is written.
class StereoBuffer {
  public:
    StereoBuffer(std::size_t frames, bool loops);

    std::size_t frames() const { return left_.size(); }
    bool loops() const { return loops_; }

    // Adds a mono sample at `frame`, placed by constant-power panning (-1 left .. 1 right).
    void add(std::int64_t frame, double value, double pan);
    void addStereo(std::int64_t frame, double left, double right);

    std::vector<double>& left() { return left_; }
    std::vector<double>& right() { return right_; }
    const std::vector<double>& left() const { return left_; }
    const std::vector<double>& right() const { return right_; }

    // Adds another mix of the same kind scaled by `gain`, from its first frame.
    void mix(const StereoBuffer& other, double gain);

  private:
    std::size_t place(std::int64_t frame);

    bool loops_;
    std::vector<double> left_;
    std::vector<double> right_;
};

// A small stereo room (parallel combs into series all-passes). On a looping mix it runs the
// loop twice and keeps the second pass, so the tail of the loop's end rings into its start.
void addReverb(StereoBuffer& buffer, double wet, double roomSize, double damping);

// Centres the mix on zero, scales it to `targetRms` and tames the peaks that stand out.
void master(StereoBuffer& buffer, double targetRms);

// Scales a mix so its loudest sample reaches `peak`. A one-shot also loses the quiet end of
// its tail (and anything past `longest` seconds, when above 0) and fades out, so the clip
// always ends in silence; a loop keeps its exact length.
void normalisePeak(StereoBuffer& buffer, double peak, double longest = 0.0);

}  // namespace sound
