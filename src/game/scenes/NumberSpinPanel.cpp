// The number spin bonus panel: the row of three tiles behind its window, the higher and lower
// buttons under it, and the prize ladder on the right, rung 1 at the bottom.
#include <string>

#include "game/bonus/MainScript.h"
#include "game/scenes/BonusPanelParts.h"
#include "game/scenes/GamePlayPanels.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/WrongGuessStamp.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {
namespace {

constexpr float kGameCentreX = -3.8f;  // the tiles, buttons and texts; the ladder is right
constexpr float kRowY = 0.5f;
// The tiles leave the row when their centre reaches the window's right edge, half hidden.
constexpr float kLeaveOffset = 4.0f;  // from the left slot
constexpr float kTileNumberSize = 1.25f;
constexpr platform::Vector3 kBonusBoxAt{kGameCentreX, 2.8f, 0.0f};
constexpr float kButtonY = -2.75f;
constexpr float kButtonX = 2.3f;  // either side of the game's centre
constexpr int kButtonWidth = 200;
constexpr int kButtonHeight = 84;
constexpr float kLadderX = 6.7f;
constexpr float kLowestRungY = -4.95f;
constexpr float kRungSpacing = 0.86f;
constexpr float kPrizeSize = 0.5f;
constexpr float kWrongY = -1.45f;  // under the window, so the number that came up still shows

}  // namespace

platform::SceneObject& BuildNumberSpinPanel(platform::Engine& engine, GameSceneParts& /*parts*/,
                                            std::string name) {
    platform::SceneObject& panel =
        AddBonusPanel(engine, std::move(name), "NUMBER SPIN",
                      "Higher or lower? Guess the next middle number", kGameCentreX);
    MainScript& game = panel.AddComponent<MainScript>();
    const std::string prefix = panel.name();

    const float firstSlotX = kGameCentreX - MainScript::SLOT_SPACING;
    game.initPosition = &engine.CreateObject(prefix + "initPosition", &panel);
    game.initPosition->localPosition = {firstSlotX, kRowY, 0.0f};
    game.destroyPosition = &engine.CreateObject(prefix + "destroyPosition", &panel);
    game.destroyPosition->localPosition = {firstSlotX + kLeaveOffset, kRowY, 0.0f};
    AddPicture(engine, &panel, prefix + "TileWindow", BonusPicture("tile_window"), kBonusFrontOrder,
               {kGameCentreX, kRowY, 0.0f});

    const std::string tilePicture = BonusPicture("number_tile");
    game.numberPrefeb = {"numberPrefeb", [&engine, tilePicture](platform::SceneObject& tile) {
                             tile.AddSprite(engine.resources().LoadSprite(tilePicture),
                                            kBonusPieceOrder);
                             platform::TextLabel& digit = tile.AddLabel();
                             digit.fontSize = kTileNumberSize;
                             digit.sortingOrder = kBonusTextOrder;
                             digit.color = {0.16f, 0.09f, 0.05f, 1.0f};
                             digit.shadow = false;
                         }};
    game.bonusText = AddBonusBox(engine, panel, kBonusBoxAt).label();
    game.wrongGuess = &AddWrongGuessStamp(engine, panel, prefix + "wrongGuess",
                                          kBonusFrontOrder + 1, {kGameCentreX, kWrongY, 0.0f});

    MainScript* self = &game;
    AddPictureButton(engine, &panel, prefix + "OnHigher", BonusPicture("button_higher"),
                     kButtonWidth, kButtonHeight, kBonusPieceOrder,
                     {kGameCentreX - kButtonX, kButtonY, 0.0f}, [self] { self->OnHigher(); });
    AddPictureButton(engine, &panel, prefix + "OnLower", BonusPicture("button_lower"), kButtonWidth,
                     kButtonHeight, kBonusPieceOrder, {kGameCentreX + kButtonX, kButtonY, 0.0f},
                     [self] { self->OnLower(); });

    for (int rung = 0; rung < MainScript::RUNGS; ++rung) {
        const std::string n = std::to_string(rung);
        platform::SceneObject& plate = AddPicture(
            engine, &panel, prefix + "Plate" + n, BonusPicture("ladder_plate"), kBonusPieceOrder,
            {kLadderX, kLowestRungY + kRungSpacing * static_cast<float>(rung), 0.0f});
        game.displayMoneyText.push_back(&AddText(engine, &plate, prefix + "displayMoneyText" + n,
                                                 {}, kBonusTextOrder, {}, kPrizeSize));
    }
    return panel;
}

}  // namespace game::game_scene
