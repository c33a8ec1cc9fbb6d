/*
 * Keeps time for sounds that are never heard. CreateVoice measures the clip and returns a voice
 * that shares its state with the device's list; the voice sets the state, and Advance moves every
 * playing clip forward and stops or wraps it at its end. No time passes between calls to Advance.
 */
#include "platform/backends/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {
namespace {

class HeadlessVoice : public AudioVoice {
  public:
    explicit HeadlessVoice(std::shared_ptr<HeadlessAudio::VoiceState> state)
        : state_(std::move(state)) {}
    void Play(bool loop) override {
        state_->playing = true;
        state_->loop = loop;
        // Playing again restarts the clip from its beginning, even if it was still running.
        state_->position = 0.0;
        ++state_->plays;
    }
    void Stop() override { state_->playing = false; }
    bool IsPlaying() const override { return state_->playing; }
    void SetVolume(float volume) override { state_->volume = volume; }

  private:
    std::shared_ptr<HeadlessAudio::VoiceState> state_;
};

template <class T>
T ReadLe(const unsigned char* p) {
    T v = 0;
    // Copying the bytes avoids a misaligned read, as these fields can start at any offset in the
    // file.
    std::memcpy(&v, p, sizeof v);
    return v;  // little-endian hosts only, as every target of this game is
}

constexpr std::size_t kPageHeader = 27;  // up to the segment count
constexpr std::size_t kRateAt = 12;      // in the identification header, after "\x01vorbis"

}  // namespace

double HeadlessAudio::OggVorbisLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    // The first page holds the identification header with the sample rate; the granule
    // position of the last page is the number of frames in the stream.
    std::uint32_t rate = 0;
    std::int64_t frames = -1;
    // Fewer than 27 bytes left over at the end finish the walk without an error.
    for (std::size_t at = 0; at + kPageHeader <= bytes.size();) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) {
            return 0.0;
        }
        const std::size_t segments = bytes[at + 26];
        if (at + kPageHeader + segments > bytes.size()) {
            return 0.0;
        }
        // The body's size is the sum of the segment table: entries 255, 255 and 10 make 520 bytes,
        // starting 27 + 3 = 30 bytes into the page.
        std::size_t body = 0;
        for (std::size_t s = 0; s < segments; ++s) {
            body += bytes[at + kPageHeader + s];
        }
        const std::size_t bodyAt = at + kPageHeader + segments;
        if (bodyAt + body > bytes.size()) {
            return 0.0;
        }
        if (at == 0) {
            if (body < kRateAt + 4 || std::memcmp(bytes.data() + bodyAt, "\x01vorbis", 7) != 0) {
                return 0.0;
            }
            rate = ReadLe<std::uint32_t>(bytes.data() + bodyAt + kRateAt);
        }
        // Each page overwrites the value, so the last page's position is what remains.
        frames = ReadLe<std::int64_t>(bytes.data() + at + 6);
        at = bodyAt + body;
    }
    // For example, 88200 frames at a rate of 44100 last 2.0 seconds.
    return rate == 0 || frames <= 0 ? 0.0 : static_cast<double>(frames) / rate;
}

std::unique_ptr<AudioVoice> HeadlessAudio::CreateVoice(
    const std::optional<std::filesystem::path>& file) {
    auto state = std::make_shared<VoiceState>();
    state->length = file ? OggVorbisLength(*file) : 0.0;
    // Covers both a missing file and an unreadable one, for which OggVorbisLength returns 0.
    if (state->length <= 0.0) {
        state->length = defaultClipLength;
    }
    voices_.push_back(state);
    return std::make_unique<HeadlessVoice>(std::move(state));
}

void HeadlessAudio::Advance(double seconds) {
    // A count of one means that only this list still holds the state: its voice is gone and the
    // entry can go too.
    std::erase_if(voices_, [](const auto& v) { return v.use_count() == 1; });
    for (auto& v : voices_) {
        if (!v->playing) {
            continue;
        }
        v->position += seconds;
        if (v->position >= v->length) {
            if (v->loop) {
                // Keeps the overshoot, so the loop does not drift: position 2.25 in a clip of 2.0
                // seconds becomes 0.25.
                v->position = std::fmod(v->position, v->length);
            } else {
                v->playing = false;
            }
        }
    }
}

}  // namespace platform
