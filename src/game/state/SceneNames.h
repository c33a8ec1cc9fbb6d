#pragma once

#include <array>

namespace game {

// The game's scenes: the engine numbers them in the order they are registered, which is this
// table's order.
enum SceneIndex : int { MAIN_MENU_SCENE_INDEX = 0, GAME_SCENE_INDEX = 1, SCENE_COUNT };
inline constexpr std::array<const char*, SCENE_COUNT> SCENE_NAMES{"MainMenu", "GameScene"};
inline constexpr const char* MAIN_MENU_SCENE = SCENE_NAMES[MAIN_MENU_SCENE_INDEX];
inline constexpr const char* GAME_SCENE = SCENE_NAMES[GAME_SCENE_INDEX];

}  // namespace game
