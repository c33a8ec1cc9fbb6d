#pragma once

namespace platform {
class Engine;
}

namespace game::game_scene {

struct GameSceneParts;

// The double-up game's panel, given to the game-screen controls that open it.
void BuildDoubleUpPanel(platform::Engine& engine, GameSceneParts& parts);

}  // namespace game::game_scene
