#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class AudioSource;
}

namespace game {

// The one audio component of a scene: music per screen with fades, reel and effect sounds, and
// the player's sound switch (persisted under "SLOT_GAME_SOUND").
class SoundManager : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<SoundManager> instance;

    // Configured with the scene (any may be missing: its operations then do nothing).
    platform::AudioSource* mainBG = nullptr;
    platform::AudioSource* selectThemeBG = nullptr;
    platform::AudioSource* instructionBG = nullptr;
    platform::AudioSource* doubleUpBG = nullptr;
    platform::AudioSource* ClickButton = nullptr;
    std::vector<platform::AudioSource*> bonusSceneBG;
    std::vector<platform::AudioSource*> gameplaySound;
    std::vector<platform::AudioSource*> popupSound;
    platform::AudioSource* rolling = nullptr;
    platform::AudioSource* spinButton = nullptr;
    platform::AudioSource* stopReel = nullptr;
    platform::AudioSource* flipCard = nullptr;
    platform::AudioSource* numberOpen = nullptr;
    bool isSoundOn = false;

    void Awake() override;
    void OnDestroy() override;

    void PlayMainSceneSound();
    void PlayThemeSelectionSceneSound();
    void PlayInstructionSceneSound();
    void PlayGamePlaySound();
    void PlayBonusGamePlaySound();
    void PlayDoubleUpSceneSound();

    void PlayButtonClickSound();
    void PlaySpinButtonSound();
    void PlayStopReelSound();
    void PlayPopupSound(int no);
    void PlayFlipCardSound();
    void PlayNumberOpenSound();

    void PlayRollingSound();
    void StopRollingSound();

    void SetSoundStatus();
    void SetSound(bool isOn);
    void StopBGSounds();

    platform::TimedRoutine PlaySounds(platform::AudioSource* source, float waitTime);
    platform::TimedRoutine StopSound(platform::AudioSource* source);
    platform::TimedRoutine DecreaseGamePlaySoundVol(platform::AudioSource* source);
    platform::TimedRoutine IncreaseGamePlaySoundVol(platform::AudioSource* source);

    // The music the screen last asked for: what plays once the fades are done. Its fade-out is
    // abandoned and the other sources' fade-ins are, so a screen left within a second of being
    // opened gets its own music back instead of the one it just asked to leave.
    platform::AudioSource* wantedMusic = nullptr;
};

}  // namespace game
