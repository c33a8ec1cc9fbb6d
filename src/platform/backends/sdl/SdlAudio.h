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
