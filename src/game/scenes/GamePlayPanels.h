#pragma once

// The bonus-game panels that open over the machine: one per bonus game, in the order of
// SlotMachine::GamePlays (BonusGame order), each built in its own file named after the game.

#include <string>

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace game::game_scene {

struct GameSceneParts;

// The eggs of the egg-pick panel, in two rows; the pay sheet reads it too, since how often a pick
// meets an egg holding 1 depends on it.
inline constexpr int EGG_PICK_EGGS = 12;

platform::SceneObject& BuildPickTheCardPanel(platform::Engine& engine, GameSceneParts& parts,
                                             std::string name);
platform::SceneObject& BuildEggPickPanel(platform::Engine& engine, GameSceneParts& parts,
                                         std::string name);
platform::SceneObject& BuildOddOrEvenPanel(platform::Engine& engine, GameSceneParts& parts,
                                           std::string name);
platform::SceneObject& BuildNumberSpinPanel(platform::Engine& engine, GameSceneParts& parts,
                                            std::string name);

// Builds every bonus panel into SlotMachine::GamePlays and sets which one each theme opens.
void BuildGamePlays(platform::Engine& engine, GameSceneParts& parts);

}  // namespace game::game_scene
