#pragma once

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/run/SingleInstance.h"

namespace platform {
class SceneObject;
}

namespace game {

// Runs the main menu scene: the main panel and the theme selection that replace each other,
// the sound switch, the quit confirmation, and the once-per-run timed bonus object.
class MenuManager : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<MenuManager> instance;
    static constexpr const char* BONUS_OBJECT_NAME = "BonusManagerObject";

    // Configured with the scene.
    platform::SceneObject* mainMenu = nullptr;
    platform::SceneObject* themeSelection = nullptr;
    platform::SceneObject* confirmationPanel = nullptr;
    platform::Template BonusManagerObjectPrefeb;
    platform::SceneObject* BonusMessage = nullptr;
    platform::SceneObject* soundButton = nullptr;  // carries the sound switch (a toggle)

    void Start() override;
    void OnDestroy() override;

    void OnPlay();
    void OnBack();
    void SetSoundButton();
    void OnSound();
    void addBonusManager();
    void WatchRewardedVideoAd();
    void ShowConfirmationWindow();
    void HideConfirmationWindow();
    void OnOkButtonClick();

  private:
    int panelNo = 0;
};

}  // namespace game
