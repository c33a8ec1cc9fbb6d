#pragma once

namespace platform {
class Engine;
}

namespace game {

inline constexpr const char* MAIN_MENU_SCENE = "MainMenu";  // index 0
inline constexpr const char* GAME_SCENE = "GameScene";      // index 1

// Registers the game's scenes with the engine, in index order.
void RegisterScenes(platform::Engine& engine);

}  // namespace game
