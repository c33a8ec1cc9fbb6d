#include "game/scenes/InstructionPanel.h"

#include <array>
#include <string>

#include "game/menus/InstructionManager.h"
#include "game/scenes/SceneParts.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

using scene_parts::AddPicture;
using scene_parts::AddPictureButton;

// Above the machine screen and its popups, below the message popup and the scene transition.
constexpr int kPanelOrder = 200;
// The page arrows stand outside the panel, either side of the page, so they cover none of it.
constexpr float kArrowX = 11.4f;
constexpr float kArrowY = -0.3f;
// The pictures are placed as theme 1 has them; the panel swaps in the played theme's versions
// by name each time it opens.
const std::string kPlacedFolder = "Theme1/Instructions/";
// In reading order: how to play, the pay table, the odds, the paylines (the last page has a
// heading of its own).
const std::array<std::string, 4> kPages{"page1", "page2", "odds", "page3"};

}  // namespace

platform::SceneObject& BuildInstructionPanel(platform::Engine& engine) {
    platform::SceneObject& panel = engine.CreateObject("InstructionPanel");
    panel.SetActive(false);
    auto& manager = panel.AddComponent<InstructionManager>();

    scene_parts::AddScreenCover(engine, &panel, "InstructionBlocker", kPanelOrder);
    platform::SceneObject& background =
        AddPicture(engine, &panel, "BG", kPlacedFolder + "background", kPanelOrder + 1, {});
    manager.BG = background.sprite();

    platform::SceneObject& heading =
        AddPicture(engine, &panel, "lable", kPlacedFolder + "instruction", kPanelOrder + 3,
                   {0.0f, 5.3f, 0.0f});
    manager.lable = heading.sprite();

    for (std::size_t page = 0; page < kPages.size(); ++page) {
        platform::SceneObject& screen =
            AddPicture(engine, &panel, "instScreens" + std::to_string(page),
                       kPlacedFolder + kPages[page], kPanelOrder + 2, {0.0f, -0.3f, 0.0f});
        screen.SetActive(page == 0);
        manager.instScreens.push_back(&screen);
        manager.InstructionSpriteList.push_back(screen.sprite());
    }

    manager.nxtButton = &AddPictureButton(engine, &panel, "nxtButton", "Common/UI/button_next", 80,
                                          80, kPanelOrder + 4, {kArrowX, kArrowY, 0.0f},
                                          [&manager] { manager.OnNext(); });
    manager.prevButton = &AddPictureButton(engine, &panel, "prevButton", "Common/UI/button_prev",
                                           80, 80, kPanelOrder + 4, {-kArrowX, kArrowY, 0.0f},
                                           [&manager] { manager.OnPrevoius(); });
    manager.prevButton->SetActive(false);
    AddPictureButton(engine, &panel, "InstructionCloseButton", "Common/UI/button_close", 70, 70,
                     kPanelOrder + 4, {9.7f, 5.5f, 0.0f}, [&manager] { manager.OnClose(); });
    return panel;
}

}  // namespace game
