#include "game/audio/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "game/audio/SoundLevels.h"
#include "game/state/GLOBAL.h"
#include "game/state/StoredKeys.h"
#include "platform/Services.h"
#include "platform/core/AudioSource.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

using namespace sound_levels;

// Tenths added up in single precision drift (ten steps down from 1 leave 7e-8, six leave
// 0.40000007), which would add a step to every fade and duck the music to 0.3. Volumes are
// kept on a grid of thousandths so each fade takes the steps its table gives.
void StepVolume(platform::AudioSource& source, float delta) {
    source.setVolume(std::round((source.volume() + delta) * 1000.0f) / 1000.0f);
}

platform::AudioSource* ThemeSource(const std::vector<platform::AudioSource*>& sources) {
    const int index = GLOBAL::selectedTheme - 1;
    if (index < 0 || index >= static_cast<int>(sources.size())) {
        return nullptr;
    }
    return sources[static_cast<std::size_t>(index)];
}

// Starts `source` as the screen's music: every other music fades out while it fades in. Music
// that plays as the wanted one is left alone; music still fading out rises again from where it is.
void StartMusic(SoundManager& manager, platform::AudioSource* source) {
    if (!manager.isSoundOn || source == nullptr) {
        return;
    }
    if (source->isPlaying() && manager.wantedMusic == source) {
        return;
    }
    manager.wantedMusic = source;
    manager.StopBGSounds();
    if (!source->isPlaying()) {
        source->setVolume(0.0f);
        source->Play();
    }
    manager.StartCoroutine("PlaySounds", manager.PlaySounds(source, kFadeInFirstWait));
}

}  // namespace

void SoundManager::Awake() {
    instance.Set(this);
    SetSoundStatus();
    SetSound(isSoundOn);
}

void SoundManager::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void SoundManager::PlayMainSceneSound() {
    StartMusic(*this, mainBG);
}

void SoundManager::PlayThemeSelectionSceneSound() {
    StartMusic(*this, selectThemeBG);
}

void SoundManager::PlayInstructionSceneSound() {
    StartMusic(*this, instructionBG);
}

void SoundManager::PlayGamePlaySound() {
    StartMusic(*this, ThemeSource(gameplaySound));
}

void SoundManager::PlayBonusGamePlaySound() {
    StartMusic(*this, ThemeSource(bonusSceneBG));
}

void SoundManager::PlayDoubleUpSceneSound() {
    StartMusic(*this, doubleUpBG);
}

void SoundManager::PlayButtonClickSound() {
    if (isSoundOn && ClickButton != nullptr) {
        ClickButton->Play();
    }
}

void SoundManager::PlaySpinButtonSound() {
    if (isSoundOn && spinButton != nullptr) {
        spinButton->Play();
    }
}

void SoundManager::PlayStopReelSound() {
    if (isSoundOn && stopReel != nullptr) {
        stopReel->setVolume(kStopReelVolume);
        stopReel->Play();
    }
}

void SoundManager::PlayPopupSound(int no) {
    if (!isSoundOn || no < 0 || no >= static_cast<int>(popupSound.size())) {
        return;
    }
    if (platform::AudioSource* source = popupSound[static_cast<std::size_t>(no)]) {
        source->Play();
    }
}

void SoundManager::PlayFlipCardSound() {
    if (isSoundOn && flipCard != nullptr) {
        flipCard->Play();
    }
}

void SoundManager::PlayNumberOpenSound() {
    if (isSoundOn && numberOpen != nullptr) {
        numberOpen->Play();
    }
}

void SoundManager::PlayRollingSound() {
    if (!isSoundOn) {
        return;
    }
    PlaySpinButtonSound();
    if (rolling != nullptr) {
        rolling->setVolume(100.0f);  // clamped to full volume
    }
    if (platform::AudioSource* music = ThemeSource(gameplaySound)) {
        StartCoroutine("DecreaseGamePlaySoundVol", DecreaseGamePlaySoundVol(music));
    }
    if (rolling != nullptr) {
        rolling->Play();
    }
}

void SoundManager::StopRollingSound() {
    // Even with the sound off: the machine music must not stay ducked once it is switched on.
    if (platform::AudioSource* music = ThemeSource(gameplaySound)) {
        StartCoroutine("IncreaseGamePlaySoundVol", IncreaseGamePlaySoundVol(music));
    }
    if (rolling != nullptr) {
        rolling->Stop();
    }
}

void SoundManager::SetSoundStatus() {
    platform::PrefsStore& prefs = platform::Services::prefs();
    if (!prefs.HasKey(stored_keys::SOUND)) {
        isSoundOn = true;
        prefs.SetInt(stored_keys::SOUND, 1);
    } else {
        // A value that is no number reads as absent.
        isSoundOn = prefs.GetInt(stored_keys::SOUND, 1) == 1;
    }
}

void SoundManager::SetSound(bool isOn) {
    platform::PrefsStore& prefs = platform::Services::prefs();
    if (isOn) {
        isSoundOn = true;
        prefs.SetInt(stored_keys::SOUND, 1);
        PlayMainSceneSound();
    } else {
        isSoundOn = false;
        prefs.SetInt(stored_keys::SOUND, 0);
        wantedMusic = nullptr;
        StopBGSounds();
    }
}

void SoundManager::StopBGSounds() {
    auto fadeOut = [this](platform::AudioSource* source) {
        if (source != nullptr && source->isPlaying() && source != wantedMusic) {
            StartCoroutine("StopSound", StopSound(source));
        }
    };
    fadeOut(mainBG);
    fadeOut(instructionBG);
    fadeOut(selectThemeBG);
    fadeOut(doubleUpBG);
    // Runs over the longer of the two theme lists, so a scene with more machine tunes than
    // bonus tunes still silences all of them.
    const std::size_t themes = std::max(bonusSceneBG.size(), gameplaySound.size());
    for (std::size_t i = 0; i < themes; ++i) {
        if (i < bonusSceneBG.size()) {
            fadeOut(bonusSceneBG[i]);
        }
        if (i < gameplaySound.size()) {
            fadeOut(gameplaySound[i]);
        }
    }
}

platform::TimedRoutine SoundManager::PlaySounds(platform::AudioSource* source, float waitTime) {
    co_await platform::WaitForSeconds{waitTime};
    if (source != wantedMusic) {
        co_return;  // another screen's music has been asked for since
    }
    if (source->volume() < 1.0f) {
        StepVolume(*source, kVolumeStep);
        StartCoroutine("PlaySounds", PlaySounds(source, kFadeInStepWait));
    }
}

platform::TimedRoutine SoundManager::StopSound(platform::AudioSource* source) {
    co_await platform::WaitForSeconds{kFadeStepWait};
    if (source == wantedMusic) {
        co_return;  // asked for again while it was fading out
    }
    if (source->volume() > 0.0f) {
        StepVolume(*source, -kVolumeStep);
        StartCoroutine("StopSound", StopSound(source));
    } else {
        source->Stop();
    }
}

platform::TimedRoutine SoundManager::DecreaseGamePlaySoundVol(platform::AudioSource* source) {
    co_await platform::WaitForSeconds{kFadeStepWait};
    if (source->volume() > kDuckedVolume) {
        StepVolume(*source, -kVolumeStep);
        StartCoroutine("DecreaseGamePlaySoundVol", DecreaseGamePlaySoundVol(source));
    }
}

platform::TimedRoutine SoundManager::IncreaseGamePlaySoundVol(platform::AudioSource* source) {
    co_await platform::WaitForSeconds{kFadeStepWait};
    if (source->volume() < kRestoredVolume) {
        StepVolume(*source, kVolumeStep);
        StartCoroutine("IncreaseGamePlaySoundVol", IncreaseGamePlaySoundVol(source));
    }
}

}  // namespace game
