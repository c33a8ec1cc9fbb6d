// The number-spin bonus panel.
#include "game/scenes/GamePlayPanels.h"

namespace game::game_scene {

platform::SceneObject& BuildNumberSpinPanel(platform::Engine& engine, GameSceneParts& parts,
                                            std::string name) {
    return HandBackPanel(engine, parts, std::move(name));
}

}  // namespace game::game_scene
