/*
 * Builds the four bonus panels into the machine's list, then reads from the settings which one
 * each theme opens. The machine must already be in the parts.
 */
#include "game/scenes/GamePlayPanels.h"

#include "game/machine/SlotMachine.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/state/BonusGameChoice.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {

void BuildGamePlays(platform::Engine& engine, GameSceneParts& parts) {
    SlotMachine& machine = *parts.machine;
    // Read before the push, so the size is the new panel's own index: an empty list gives
    // "GamePlays0" first.
    auto name = [&machine] { return "GamePlays" + std::to_string(machine.GamePlays.size()); };
    machine.GamePlays.push_back(&BuildPickTheCardPanel(engine, parts, name()));
    machine.GamePlays.push_back(&BuildEggPickPanel(engine, parts, name()));
    machine.GamePlays.push_back(&BuildOddOrEvenPanel(engine, parts, name()));
    machine.GamePlays.push_back(&BuildNumberSpinPanel(engine, parts, name()));

    std::string error;
    // A failed read is only logged, and the scene is still built.
    if (!ReadBonusGameChoice(platform::Services::settings(), machine.bonusGameOfTheme, error)) {
        platform::LogLine(error + "; every theme opens its usual bonus game");
    }
}

}  // namespace game::game_scene
