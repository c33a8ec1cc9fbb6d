/*
 * Turns a back key press in the main menu scene into one call on MenuManager, chosen by which of
 * its two panels is active.
 */
#include "game/menus/BackButtonManager.h"

#include "game/menus/MenuManager.h"
#include "game/state/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
void BackButtonManager::Awake() {
    // A later copy destroys its own object before registering, so the first keeps the role and the
    // copy's OnDestroy clears nothing.
    if (instance != nullptr && instance != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance.Set(this);
    engine().DontDestroyOnLoad(gameObject());
}

void BackButtonManager::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void BackButtonManager::Update() {
    if (!engine().input().backKeyDown || engine().activeSceneIndex() != MAIN_MENU_SCENE_INDEX) {
        return;
    }
    MenuManager* menu = MenuManager::instance;
    if (menu == nullptr) {
        return;
    }
    if (menu->themeSelection != nullptr && menu->themeSelection->activeInHierarchy()) {
        menu->OnBack();
    } else if (menu->mainMenu != nullptr && menu->mainMenu->activeInHierarchy()) {
        menu->ShowConfirmationWindow();
    }
}

}  // namespace game
