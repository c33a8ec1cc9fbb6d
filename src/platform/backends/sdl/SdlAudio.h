#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AudioDevice.h"

struct Mix_Chunk;

namespace platform {

// Sound through SDL_mixer: every voice owns one mixer channel, so each audio source of a scene
// has its own volume and can play alongside the others. Clips are decoded the first time they
// are played and shared while any voice holds them. A clip that is missing from the asset
// folder plays silently for `missingClipSeconds`, so the game's timing stays the same. A voice
// that is stopped while it plays fades out over a few milliseconds (StopFade) and counts as
// stopped at once.
class SdlAudio : public AudioDevice {
  public:
    static constexpr double kMissingClipSeconds = 1.0;
    // The mixer always runs at this rate and channel count with SDL_mixer's default sample
    // format; SDL converts to whatever the device wants, so nothing needs asking afterwards.
    static constexpr int MIXER_RATE = 44100;
    static constexpr int MIXER_CHANNELS = 2;
    // A short buffer keeps the reel-stop clicks in step with the picture.
    static constexpr int MIXER_BUFFER_FRAMES = 1024;

    // Opens SDL_mixer on the default device at exactly the format above; false with
    // SDL_mixer's error set when it cannot.
    static bool OpenMixerDevice();

    // Opens the sound device; nullptr, with `error` saying why, when there is none.
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    std::unique_ptr<AudioVoice> CreateVoice(
        const std::optional<std::filesystem::path>& file) override;
    void Advance(double seconds) override;
    // Holds every channel while the game is in the background.
    void Pause(bool paused);

    // Shared with the voices, which may in principle outlive the device object.
    struct Mixer;

  private:
    explicit SdlAudio(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}
    std::shared_ptr<Mixer> mixer_;
};

}  // namespace platform
