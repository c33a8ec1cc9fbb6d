/*
 * Forwards playback to a single voice, and keeps the loop flag and volume itself so that both can
 * be applied to a voice that takes over later.
 */
#include "platform/core/AudioSource.h"

#include <algorithm>

namespace platform {

AudioSource::AudioSource(std::string clipPath, bool loop, std::unique_ptr<AudioVoice> voice,
                         bool clipMissing)
    : clipPath_(std::move(clipPath)),
      loop_(loop),
      clipMissing_(clipMissing),
      voice_(std::move(voice)) {
    voice_->SetVolume(volume_);
}

void AudioSource::TakeArrivedClip(std::unique_ptr<AudioVoice> voice) {
    // Read before Stop(), which would end the playback it asks about; testing loop_ keeps a
    // one-shot clip from starting again.
    const bool playing = loop_ && voice_->IsPlaying();
    voice_->Stop();
    voice_ = std::move(voice);
    clipMissing_ = false;
    voice_->SetVolume(volume_);
    if (playing) {
        voice_->Play(loop_);
    }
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
