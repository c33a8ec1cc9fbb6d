#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AudioDevice.h"

namespace platform {

// Silent audio that still keeps time: a clip plays for its length (read from its Ogg pages,
// or `defaultClipLength` seconds when the clip is missing), a looping clip plays until stopped.
class HeadlessAudio : public AudioDevice {
  public:
    double defaultClipLength = 1.0;

    std::unique_ptr<AudioVoice> CreateVoice(
        const std::optional<std::filesystem::path>& file) override;
    void Advance(double seconds) override;

    // Length in seconds of an Ogg Vorbis file from its pages; 0 when it cannot be read.
    static double OggVorbisLength(const std::filesystem::path& file);

    struct VoiceState {
        double length = 0.0;
        double position = 0.0;
        bool playing = false;
        bool loop = false;
        float volume = 1.0f;
        int plays = 0;  // how many times Play was called
    };

  private:
    std::vector<std::shared_ptr<VoiceState>> voices_;
};

}  // namespace platform
