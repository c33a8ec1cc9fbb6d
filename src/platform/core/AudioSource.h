#pragma once

#include <memory>
#include <string>

#include "platform/core/AudioDevice.h"

namespace platform {

// A playback channel configured with the scene: one clip and its loop setting.
class AudioSource {
  public:
    // `clipMissing`: the clip's file was not in the asset folder, and `voice` is a silent one.
    AudioSource(std::string clipPath, bool loop, std::unique_ptr<AudioVoice> voice,
                bool clipMissing = false);

    void Play();  // restarts the clip from its beginning
    void Stop();
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    const std::string& clipPath() const { return clipPath_; }

    bool clipMissing() const { return clipMissing_; }
    // The missing clip's file has arrived (a pack fetched after the scene was built): `voice`,
    // made from it, takes over at the source's volume, and a looping clip that was playing goes
    // on with its sound. A clip that plays once is left to end silently.
    void TakeArrivedClip(std::unique_ptr<AudioVoice> voice);

  private:
    std::string clipPath_;
    bool loop_;
    float volume_ = 1.0f;
    bool clipMissing_;
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace platform
