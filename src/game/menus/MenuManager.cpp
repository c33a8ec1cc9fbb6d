#include "game/menus/MenuManager.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/progression/BonusManager.h"
#include "game/services/AdsManager.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/StoredKeys.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

constexpr int kThemeSelectionPanel = 1;

void SetShown(platform::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void PlayClick() {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayButtonClickSound();
    }
}

}  // namespace

void MenuManager::Start() {
    // The menu's first interstitial asks neither "RemoveAds" nor the network.
    if (AdsManager* ads = AdsManager::Live()) {
        ads->ShowInterstitial();
    }
    platform::PrefsStore& prefs = platform::Services::prefs();
    if (!prefs.HasKey(stored_keys::REMOVE_ADS)) {
        prefs.SetInt(stored_keys::REMOVE_ADS, 0);
    }
    instance.Set(this);
    platform::Services::device().SetNeverSleep();
    GLOBAL::OpenBalance();
    // The timed bonus is decided first: the theme selection opened below restarts a bonus period
    // that has run out, and a bonus that was due would be lost.
    addBonusManager();
    if (prefs.HasKey(stored_keys::CURRENT_PANEL)) {
        panelNo = prefs.GetInt(stored_keys::CURRENT_PANEL);
        if (panelNo == kThemeSelectionPanel) {
            prefs.SetInt(stored_keys::CURRENT_PANEL, 0);
            OnPlay();
        }
    }
    SetSoundButton();
    // The theme selection opened above has asked for its own music; the menu's would replace it.
    if (SoundManager::instance != nullptr && panelNo != kThemeSelectionPanel) {
        SoundManager::instance->PlayMainSceneSound();
    }
}

void MenuManager::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void MenuManager::OnPlay() {
    AdsManager::ShowConditionalInterstitial();
    PlayClick();
    SetShown(mainMenu, false);
    SetShown(themeSelection, true);
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayThemeSelectionSceneSound();
    }
}

void MenuManager::OnBack() {
    PlayClick();
    SetShown(mainMenu, true);
    SetShown(themeSelection, false);
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayMainSceneSound();
    }
}

void MenuManager::SetSoundButton() {
    if (soundButton == nullptr || soundButton->toggle() == nullptr) {
        return;
    }
    platform::PrefsStore& prefs = platform::Services::prefs();
    // Absent, or holding no number, the sound is on, as it is for a new player.
    const bool on = prefs.GetInt(stored_keys::SOUND, 1) == 1;
    platform::Toggle& toggle = *soundButton->toggle();
    toggle.isOn = on;
    if (soundButton->sprite() != nullptr) {
        soundButton->sprite()->sprite = on ? toggle.onSprite : toggle.offSprite;
    }
}

void MenuManager::OnSound() {
    PlayClick();
    if (soundButton != nullptr && soundButton->toggle() != nullptr &&
        SoundManager::instance != nullptr) {
        SoundManager::instance->SetSound(soundButton->toggle()->isOn);
    }
}

void MenuManager::addBonusManager() {
    if (engine().FindIncludingInactive(BONUS_OBJECT_NAME) != nullptr || !BonusManagerObjectPrefeb) {
        return;
    }
    platform::SceneObject& copy = engine().Instantiate(BonusManagerObjectPrefeb, {}, nullptr);
    copy.setName(BONUS_OBJECT_NAME);
}

void MenuManager::WatchRewardedVideoAd() {
    // A run without an advert network has no facade, and the button offers nothing.
    if (AdsManager* ads = AdsManager::Live()) {
        ads->WatchRewardedVideoAd();
    }
}

void MenuManager::ShowConfirmationWindow() {
    SetShown(BonusMessage, BonusManager::instance != nullptr && BonusManager::instance->showLable);
    SetShown(confirmationPanel, true);
}

void MenuManager::HideConfirmationWindow() {
    SetShown(confirmationPanel, false);
}

void MenuManager::OnOkButtonClick() {
    engine().Quit();
}

}  // namespace game
