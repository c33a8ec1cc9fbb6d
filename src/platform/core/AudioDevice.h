#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {

// One playback channel of a clip.
class AudioVoice {
  public:
    virtual ~AudioVoice() = default;
    virtual void Play(bool loop) = 0;  // from the start of the clip
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetVolume(float volume) = 0;  // 0..1, already clamped
};

// Where voices come from: the mixer of a real backend, or a silent one that still keeps time.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    // `file` is the Ogg Vorbis file of the clip, or none when the clip is missing from the asset
    // folder.
    virtual std::unique_ptr<AudioVoice> CreateVoice(
        const std::optional<std::filesystem::path>& file) = 0;
    // Called once per frame with the frame time in seconds.
    virtual void Advance(double seconds) = 0;
};

}  // namespace platform
