#pragma once

// The panels that open over the machine: one per bonus game, in the order of
// SlotMachine::GamePlays (BonusGame order), and the double-up game's. Each game's panel is
// built in its own file, named after the game.

#include <string>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game::game_scene {

struct GameSceneParts;

platform::SceneObject& BuildPickTheCardPanel(platform::Engine& engine, GameSceneParts& parts,
                                             std::string name);
platform::SceneObject& BuildEggPickPanel(platform::Engine& engine, GameSceneParts& parts,
                                         std::string name);
platform::SceneObject& BuildOddOrEvenPanel(platform::Engine& engine, GameSceneParts& parts,
                                           std::string name);
platform::SceneObject& BuildNumberSpinPanel(platform::Engine& engine, GameSceneParts& parts,
                                            std::string name);

// A panel whose game is still to come: it covers the machine and offers one way back, the one
// the bonus games take when they end (no win, the machine's after-spin steps).
platform::SceneObject& HandBackPanel(platform::Engine& engine, GameSceneParts& parts,
                                     std::string name);

// Builds every bonus panel into SlotMachine::GamePlays and sets which one each theme opens.
void BuildGamePlays(platform::Engine& engine, GameSceneParts& parts);

}  // namespace game::game_scene
