#include "platform/backends/headless/HeadlessAudio.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

class HeadlessVoice : public AudioVoice {
  public:
    explicit HeadlessVoice(std::shared_ptr<HeadlessAudio::VoiceState> state)
        : state_(std::move(state)) {}
    void Play(bool loop) override {
        state_->playing = true;
        state_->loop = loop;
        state_->position = 0.0;
        ++state_->plays;
    }
    void Stop() override { state_->playing = false; }
    bool IsPlaying() const override { return state_->playing; }
    void SetVolume(float volume) override { state_->volume = volume; }

  private:
    std::shared_ptr<HeadlessAudio::VoiceState> state_;
};

std::uint32_t ReadLe32(const char* p) {
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return v;  // little-endian hosts only, as every target of this game is
}

}  // namespace

double HeadlessAudio::WavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, 12> riff{};
    if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
        std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return 0.0;
    }
    std::uint32_t byteRate = 0;
    std::array<char, 8> chunk{};
    while (in.read(chunk.data(), chunk.size())) {
        const std::uint32_t size = ReadLe32(chunk.data() + 4);
        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            std::array<char, 16> fmt{};
            if (size < fmt.size() || !in.read(fmt.data(), fmt.size())) {
                return 0.0;
            }
            byteRate = ReadLe32(fmt.data() + 8);
            in.seekg(static_cast<std::streamoff>(size - fmt.size() + (size & 1u)), std::ios::cur);
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            return byteRate == 0 ? 0.0 : static_cast<double>(size) / byteRate;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1u)), std::ios::cur);
        }
    }
    return 0.0;
}

std::unique_ptr<AudioVoice> HeadlessAudio::CreateVoice(
    const std::optional<std::filesystem::path>& file) {
    auto state = std::make_shared<VoiceState>();
    state->length = file ? WavLength(*file) : 0.0;
    if (state->length <= 0.0) {
        state->length = defaultClipLength;
    }
    voices_.push_back(state);
    return std::make_unique<HeadlessVoice>(std::move(state));
}

void HeadlessAudio::Advance(double seconds) {
    std::erase_if(voices_, [](const auto& v) { return v.use_count() == 1; });
    for (auto& v : voices_) {
        if (!v->playing) {
            continue;
        }
        v->position += seconds;
        if (v->position >= v->length) {
            if (v->loop) {
                v->position = std::fmod(v->position, v->length);
            } else {
                v->playing = false;
            }
        }
    }
}

}  // namespace platform
