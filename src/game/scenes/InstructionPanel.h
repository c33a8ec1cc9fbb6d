#pragma once

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game {

// Builds the machine screen's instruction panel (inactive, with its InstructionManager) and
// returns it; the machine screen builder calls it and hands the panel to the machine.
platform::SceneObject& BuildInstructionPanel(platform::Engine& engine);

}  // namespace game
