// The odd-or-even bonus panel: the rolling number in its display, the bonus box under it and
// the two guess buttons.
#include <string>

#include "game/bonus/OddOrEven.h"
#include "game/scenes/BonusPanelParts.h"
#include "game/scenes/GamePlayPanels.h"
#include "game/scenes/GameSceneLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {
namespace {

constexpr platform::Vector3 kDisplayAt{0.0f, 1.25f, 0.0f};
constexpr float kNumberSize = 2.3f;
constexpr platform::Vector3 kBonusBoxAt{0.0f, -2.05f, 0.0f};
constexpr float kButtonY = -4.35f;
constexpr float kButtonX = 3.4f;
constexpr int kButtonWidth = 240;
constexpr int kButtonHeight = 96;
// Over the bonus box (which it repeats), clear of the last number and of the buttons.
constexpr platform::Vector3 kResultAt = kBonusBoxAt;
constexpr float kResultTextSize = 0.7f;
constexpr platform::Vector3 kResultPlateScale{1.0f, 1.55f, 1.0f};  // two lines of text

}  // namespace

platform::SceneObject& BuildOddOrEvenPanel(platform::Engine& engine, GameSceneParts& /*parts*/,
                                           std::string name) {
    platform::SceneObject& panel =
        AddBonusPanel(engine, std::move(name), "ODD OR EVEN",
                      "Guess how the rolling number stops: every right guess raises your bonus");
    OddOrEven& game = panel.AddComponent<OddOrEven>();

    platform::SceneObject& display =
        AddPicture(engine, &panel, panel.name() + "Display", BonusPicture("number_display"),
                   kBonusPieceOrder, kDisplayAt);
    game.displayNo =
        AddText(engine, &display, panel.name() + "displayNo", "?", kBonusTextOrder, {}, kNumberSize)
            .label();
    game.bonusText = AddBonusBox(engine, panel, kBonusBoxAt).label();

    // The result, over the display and the buttons once the game has ended.
    platform::SceneObject& result = engine.CreateObject(panel.name() + "Result", &panel);
    result.localPosition = kResultAt;
    AddPicture(engine, &result, panel.name() + "ResultPlate", "Common/UI/text_panel",
               kBonusFrontOrder, {})
        .localScale = kResultPlateScale;
    platform::TextLabel& resultText = result.AddLabel();
    resultText.fontSize = kResultTextSize;
    resultText.sortingOrder = kBonusFrontOrder + 1;
    result.SetActive(false);
    game.resultBanner = &result;

    OddOrEven* self = &game;
    AddPictureButton(engine, &panel, panel.name() + "OnOdd", BonusPicture("button_odd"),
                     kButtonWidth, kButtonHeight, kBonusPieceOrder, {-kButtonX, kButtonY, 0.0f},
                     [self] { self->OnOdd(); });
    AddPictureButton(engine, &panel, panel.name() + "OnEven", BonusPicture("button_even"),
                     kButtonWidth, kButtonHeight, kBonusPieceOrder, {kButtonX, kButtonY, 0.0f},
                     [self] { self->OnEven(); });
    return panel;
}

}  // namespace game::game_scene
