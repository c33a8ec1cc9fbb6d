/*
 * Ties the scene names to the functions that build them and sets the camera limits that both
 * scenes are laid out for.
 */
#include "game/scenes/Scenes.h"

#include "game/scenes/AssetCatalog.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneParts.h"
#include "platform/core/Camera.h"
#include "platform/core/Engine.h"

namespace game {

void RegisterScenes(platform::Engine& engine) {
    FrameCamera(engine.camera());
    // In SCENE_NAMES order, which gives each scene its index.
    engine.scenes().Register(SCENE_NAMES[MAIN_MENU_SCENE_INDEX], BuildMainMenuScene);
    engine.scenes().Register(SCENE_NAMES[GAME_SCENE_INDEX], BuildGameScene);
}

void FrameCamera(platform::Camera& camera) {
    camera.worldHeight = assets::WORLD_HEIGHT;
    // The design width is in pixels, while the camera works in scene units like the rest of the
    // layout.
    camera.minimumWorldWidth = scene_parts::Units(assets::DESIGN_WIDTH);
}

}  // namespace game
