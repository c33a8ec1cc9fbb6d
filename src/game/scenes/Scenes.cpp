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
    // In SCENE_NAMES order, which gives each scene its index.
    engine.scenes().Register(SCENE_NAMES[MAIN_MENU_SCENE_INDEX], BuildMainMenuScene);
    engine.scenes().Register(SCENE_NAMES[GAME_SCENE_INDEX], BuildGameScene);
}

}  // namespace game
