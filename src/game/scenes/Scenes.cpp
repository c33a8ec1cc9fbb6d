#include "game/scenes/Scenes.h"

#include "game/scenes/GameScene.h"
#include "game/scenes/MainMenuScene.h"
#include "platform/core/Engine.h"

namespace game {

void RegisterScenes(platform::Engine& engine) {
    engine.scenes().Register(MAIN_MENU_SCENE, BuildMainMenuScene);
    engine.scenes().Register(GAME_SCENE, BuildGameScene);
}

}  // namespace game
