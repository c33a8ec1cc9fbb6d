#include "game/menus/MessagePopupScript.h"

#include "game/state/MachineSurface.h"
#include "game/state/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

void SetMachineFocus(bool focused) {
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->IsGameSceneactive = focused;
    }
}

}  // namespace

void MessagePopupScript::Awake() {
    if (instance != nullptr && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance.Set(this);
    engine().DontDestroyOnLoad(gameObject());
    WatchBackKey();
}

void MessagePopupScript::Start() {
    // A message asked for in the very first frame must not be swallowed by the initial hiding.
    if (!hasShownMessage) {
        gameObject().SetActive(false);
    }
}

void MessagePopupScript::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void MessagePopupScript::DisplayPopupWithMessage(std::string msg) {
    if (engine().activeSceneIndex() == GAME_SCENE_INDEX) {
        SetMachineFocus(false);
    }
    hasShownMessage = true;
    gameObject().SetActive(true);
    if (MessageBox != nullptr) {
        MessageBox->text = std::move(msg);
    }
}

void MessagePopupScript::HidePopup() {
    gameObject().SetActive(false);
    if (engine().activeSceneIndex() == GAME_SCENE_INDEX) {
        SetMachineFocus(true);
    }
}

void MessagePopupScript::WatchBackKey() {
    Invoke("WatchBackKey", 0.0f, [this] {
        // On the main menu the back key belongs to the menu; only the button closes the popup.
        if (engine().input().backKeyDown && gameObject().activeSelf() &&
            engine().activeSceneIndex() == GAME_SCENE_INDEX) {
            HidePopup();
        }
        WatchBackKey();
    });
}

}  // namespace game
