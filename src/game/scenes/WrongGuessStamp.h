#pragma once

#include <string>

#include "platform/core/Math.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game::game_scene {

// The word a wrong guess shows at once, on a dark plate so it reads over any card or tile;
// hidden until the game shows it.
platform::SceneObject& AddWrongGuessStamp(platform::Engine& engine, platform::SceneObject& panel,
                                          std::string name, int sortingOrder,
                                          platform::Vector3 position);

}  // namespace game::game_scene
