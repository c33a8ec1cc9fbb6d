#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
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
    // The gains of the last pan asked for: a note asks for the same one every frame.
    double pan_ = 0.0;
    double leftGain_ = std::cos(std::numbers::pi / 4.0);
    double rightGain_ = std::sin(std::numbers::pi / 4.0);
};

// A small stereo room (parallel combs into series all-passes). On a looping mix it runs the
// loop twice and keeps the second pass, so the tail of the loop's end rings into its start.
void addReverb(StereoBuffer& buffer, double wet, double roomSize, double damping);

// Centres the mix on zero (a loop by its mean, a one-shot through a gentle high-pass).
void removeDc(StereoBuffer& buffer);

// Ends a one-shot once it has rung out: from where every 50 ms stays well under the fade's
// starting level, ONE_SHOT_FADE_SECONDS fade to silence along a raised cosine.
void finishOneShot(StereoBuffer& buffer);

// A look-ahead peak limiter: the gain falls smoothly before any sample that would pass
// `ceiling` and recovers after it, so no sample passes it. A loop is limited round its seam.
void limit(StereoBuffer& buffer, double ceiling);

// How a clip is levelled: its loudness as the game plays it (at `volume`, a mono clip from both
// speakers) and the ceiling its samples keep under.
struct Level {
    double lufs;
    double ceiling;       // linear, of the samples as written
    double volume = 1.0;  // the game's volume for the clip
    // How much the limiter may take off the loudest moments: past a few dB a sharp effect
    // loses its attack and its tail rises against it; music bears more on its drums.
    double mostLimiting = 2.5;
};

// Brings the mix to its level: scaled to the loudness and limited to the ceiling, again until
// the limiting has cost no more than a tenth of a LU. A mono clip is folded to mono first, so
// what is levelled is what is written. Returns the loudness reached.
double level(StereoBuffer& buffer, const Level& target, bool stereo);

}  // namespace sound
