#include "platform/core/AudioSource.h"

#include <algorithm>

namespace platform {

AudioSource::AudioSource(std::string clipPath, bool loop, std::unique_ptr<AudioVoice> voice)
    : clipPath_(std::move(clipPath)), loop_(loop), voice_(std::move(voice)) {
    voice_->SetVolume(volume_);
}

void AudioSource::Play() {
    voice_->Play(loop_);
}
void AudioSource::Stop() {
    voice_->Stop();
}
bool AudioSource::isPlaying() const {
    return voice_->IsPlaying();
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_->SetVolume(volume_);
}

}  // namespace platform
