/*
 * Builds the parts that the bonus panels have in common out of the scene helpers. AddBonusPanel
 * comes first, because AddBonusBox hangs its box under that panel and takes its object names from
 * it. Pictures are chosen by GLOBAL::selectedTheme at the moment of the call, so the theme must be
 * set before either runs.
 */
#include "game/scenes/BonusPanelParts.h"

#include "game/scenes/GameSceneLayout.h"
#include "game/state/GLOBAL.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {
namespace {

constexpr float kHeadingY = 5.25f;
constexpr float kHintY = 4.45f;
constexpr float kHeadingSize = 0.8f;
constexpr float kHintSize = 0.42f;
constexpr float kBoxCaptionSize = 0.36f;
constexpr float kBoxValueSize = 0.62f;
constexpr platform::Color kHintColour{1.0f, 0.93f, 0.7f, 1.0f};

}  // namespace

std::string BonusPicture(const std::string& name) {
    return "Theme" + std::to_string(GLOBAL::selectedTheme) + "/Bonus/" + name;
}

platform::SceneObject& AddBonusPanel(platform::Engine& engine, std::string name,
                                     const std::string& heading, const std::string& hint,
                                     float contentCentreX) {
    // The name is moved away here, so the code below reads it back from the panel. Prefixing each
    // child with it keeps the names of several bonus panels apart: "GamePlays1" gets
    // "GamePlays1Cover".
    platform::SceneObject& panel = engine.CreateObject(std::move(name));
    AddScreenCover(engine, &panel, panel.name() + "Cover", kPanelOrder);
    AddPicture(engine, &panel, panel.name() + "Board", BonusPicture("board"), kBonusBoardOrder,
               {0.0f, 0.0f, 0.0f});
    AddText(engine, &panel, panel.name() + "Heading", heading, kBonusTextOrder,
            {contentCentreX, kHeadingY, 0.0f}, kHeadingSize);
    platform::TextLabel& hintLabel =
        *AddText(engine, &panel, panel.name() + "Hint", hint, kBonusTextOrder,
                 {contentCentreX, kHintY, 0.0f}, kHintSize)
             .label();
    hintLabel.color = kHintColour;
    hintLabel.bold = false;
    // Handed back inactive, so whoever opens the game has to activate it.
    panel.SetActive(false);
    return panel;
}

platform::SceneObject& AddBonusBox(platform::Engine& engine, platform::SceneObject& panel,
                                   platform::Vector3 position) {
    platform::SceneObject& box = AddPicture(engine, &panel, panel.name() + "BonusBox",
                                            BonusPicture("bonus_box"), kBonusPieceOrder, position);
    platform::TextLabel& caption =
        *AddText(engine, &box, panel.name() + "BonusCaption", "BONUS", kBonusTextOrder,
                 {0.0f, Units(50), 0.0f}, kBoxCaptionSize)
             .label();
    caption.color = kHintColour;
    // A child of the box, centred on it, so it follows the box. It shows "0" until a game writes
    // its bonus.
    return AddText(engine, &box, panel.name() + "bonusText", "0", kBonusTextOrder, {},
                   kBoxValueSize);
}

}  // namespace game::game_scene
