// The machine screen. Every element is named after the field that holds it ("SpinBtn",
// "txtTotalWin", "AutoSpinMenu" ...); entries of a list or array carry the field name and their
// index ("popups2", "Lines0", "allReel4", "GamePlays1").
#include "game/scenes/GameScene.h"

#include <string>

#include "game/machine/SlotMachine.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/HistoryPanel.h"
#include "game/scenes/InstructionPanel.h"
#include "game/scenes/MessagePopup.h"
#include "game/scenes/ServiceObjects.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void BuildGameScene(platform::Engine& engine) {
    if (GLOBAL::selectedTheme < 1 || GLOBAL::selectedTheme > CONSTANT::THEME_COUNT) {
        platform::LogLine("The machine screen was opened without a theme (" +
                          std::to_string(GLOBAL::selectedTheme) + "); playing theme 1");
        GLOBAL::selectedTheme = 1;
    }
    BuildServiceObjects(engine);
    game_scene::GameSceneParts parts;
    game_scene::BuildSound(engine, parts);
    game_scene::BuildMachine(engine, parts);
    game_scene::BuildPaylines(engine, parts);
    game_scene::BuildControlBar(engine, parts);
    parts.history = &BuildHistoryPanel(engine);  // opened from the top band
    game_scene::BuildTopBand(engine, parts);
    game_scene::BuildSpinControls(engine, parts);
    game_scene::BuildWinPopups(engine, parts);
    game_scene::BuildOverlays(engine, parts);
    parts.machine->instructionPanel = &BuildInstructionPanel(engine);
    BuildMessagePopup(engine);
}

}  // namespace game
