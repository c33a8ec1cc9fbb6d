#include "game/scenes/Scenes.h"

#include "game/scenes/AssetCatalog.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneParts.h"
#include "platform/core/Engine.h"

namespace game {

void RegisterScenes(platform::Engine& engine) {
    engine.camera().worldHeight = assets::WORLD_HEIGHT;
    engine.camera().minimumWorldWidth = scene_parts::Units(assets::DESIGN_WIDTH);
    engine.scenes().Register(MAIN_MENU_SCENE, BuildMainMenuScene);
    engine.scenes().Register(GAME_SCENE, BuildGameScene);
}

}  // namespace game
