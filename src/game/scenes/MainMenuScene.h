#pragma once

namespace platform {
class Engine;
}

namespace game {

// Builds the main menu ("MainMenu", index 0): main panel, theme selection, quit confirmation.
void BuildMainMenuScene(platform::Engine& engine);

}  // namespace game
