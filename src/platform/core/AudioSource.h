#pragma once

#include <memory>
#include <string>

#include "platform/core/AudioDevice.h"

namespace platform {

// A playback channel configured with the scene: one clip and its loop setting.
class AudioSource {
  public:
    AudioSource(std::string clipPath, bool loop, std::unique_ptr<AudioVoice> voice);

    void Play();  // restarts the clip from its beginning
    void Stop();
    bool isPlaying() const;
    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    const std::string& clipPath() const { return clipPath_; }

  private:
    std::string clipPath_;
    bool loop_;
    float volume_ = 1.0f;
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace platform
