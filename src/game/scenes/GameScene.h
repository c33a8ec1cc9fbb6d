#pragma once

namespace platform {
class Engine;
}

namespace game {

// Builds the machine screen ("GameScene", index 1) for GLOBAL::selectedTheme.
void BuildGameScene(platform::Engine& engine);

}  // namespace game
