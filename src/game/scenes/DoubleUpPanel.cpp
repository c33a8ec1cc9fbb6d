// The double-up panel: the card table over the whole screen, the stake at the top, the card in
// the middle between the deck (right) and the pile of played cards (left), and the six guess
// buttons along the bottom under the blocker that holds them while a card moves or turns.
#include "game/scenes/DoubleUpPanel.h"

#include <array>
#include <string>

#include "game/bonus/CardManager.h"
#include "game/controls/GuiManager.h"
#include "game/controls/PopupKeys.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/scenes/WrongGuessStamp.h"
#include "game/state/GLOBAL.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {
namespace {

constexpr int kTableOrder = kPanelOrder + 1;
constexpr int kCardOrder = kPanelOrder + 5;
constexpr int kButtonOrder = kPanelOrder + 8;
constexpr int kBlockerOrder = kPanelOrder + 9;
constexpr int kResultCoverOrder = kPanelOrder + 19;
constexpr int kResultOrder = kPanelOrder + 20;

constexpr platform::Vector3 kStakePlate{0.0f, 5.3f, 0.0f};
constexpr platform::Vector3 kStakeText{0.0f, 5.0f, 0.0f};
constexpr float kStakeTextSize = 0.8f;
constexpr platform::Vector3 kFactorText{4.4f, 5.0f, 0.0f};  // right of the plate
constexpr float kFactorTextSize = 1.0f;
constexpr platform::Color kFactorColour{0.45f, 1.0f, 0.45f, 1.0f};
// On the lower part of the card in the middle, clear of its suit.
constexpr platform::Vector3 kWrongAt{0.0f, -1.5f, 0.0f};
constexpr platform::Vector3 kCollect{9.8f, 5.3f, 0.0f};
// Where new cards come from and played cards go (the table picture marks both places).
constexpr platform::Vector3 kDeck{8.2f, 0.6f, 0.0f};
constexpr platform::Vector3 kPile{-8.2f, 0.6f, 0.0f};
constexpr float kButtonRowY = -4.9f;
constexpr int kButtonRowWidthPixels = 1100;
constexpr int kButtonRowHeightPixels = 120;
constexpr float kMessageSize = 0.6f;
constexpr int kPopupWidthPixels = 660;

struct GuessButton {
    const char* name;     // the object, named after the operation it calls
    const char* picture;  // under "Theme{n}/DoubleUp/"
    int width;
    float x;
    void (CardManager::*onClick)();
};

// Left to right: black, the four suits (spades, hearts, clubs, diamonds: faces 0 to 3), red.
const std::array<GuessButton, 6> kGuessButtons{{
    {"OnBlackButtonClicked", "button_black", 210, -8.8f, &CardManager::OnBlackButtonClicked},
    {"OnBlack1ButtonClicked", "button_face_0", 130, -4.8f, &CardManager::OnBlack1ButtonClicked},
    {"OnRed1ButtonClicked", "button_face_1", 130, -1.6f, &CardManager::OnRed1ButtonClicked},
    {"OnBlack2ButtonClicked", "button_face_2", 130, 1.6f, &CardManager::OnBlack2ButtonClicked},
    {"OnRed2ButtonClicked", "button_face_3", 130, 4.8f, &CardManager::OnRed2ButtonClicked},
    {"OnRedButtonClicked", "button_red", 210, 8.8f, &CardManager::OnRedButtonClicked},
}};

}  // namespace

void BuildDoubleUpPanel(platform::Engine& engine, GameSceneParts& parts) {
    const std::string folder = "Theme" + std::to_string(GLOBAL::selectedTheme) + "/DoubleUp/";
    platform::SceneObject& panel = engine.CreateObject("doubleUpPanel");
    panel.SetActive(false);
    CardManager& cards = panel.AddComponent<CardManager>();
    CardManager* manager = &cards;

    AddScreenCover(engine, &panel, "doubleUpCover", kPanelOrder);
    AddPicture(engine, &panel, "doubleUpTable", folder + "table", kTableOrder, {});
    AddPicture(engine, &panel, "stakePlate", folder + "stake_plate", kTableOrder + 1, kStakePlate);
    cards.txtWin =
        AddText(engine, &panel, "txtWin", {}, kTableOrder + 2, kStakeText, kStakeTextSize).label();
    // Space and Enter collect too; the back key is the card game's own.
    panel.AddComponent<PopupKeys>().mainButton =
        &AddPictureButton(engine, &panel, "HideDoubleUpPanel", folder + "button_collect", 200, 70,
                          kButtonOrder, kCollect, [manager] { manager->HideDoubleUpPanel(); });

    // The factor of a right guess flashes beside the stake it has just grown.
    cards.txtFactor =
        AddText(engine, &panel, "txtFactor", {}, kTableOrder + 2, kFactorText, kFactorTextSize)
            .label();
    cards.txtFactor->color = kFactorColour;
    // A wrong guess is written across the card in the middle of the table.
    cards.wrongGuess = &AddWrongGuessStamp(engine, panel, "wrongGuess", kCardOrder + 1, kWrongAt);

    cards.generatedCardParent = &engine.CreateObject("generatedCardParent", &panel);
    cards.initPos = kDeck;
    cards.toPos = kPile;
    const platform::SpritePtr back = engine.resources().LoadSprite(folder + "card_back");
    cards.cardPrefeb = {"card",
                        [back](platform::SceneObject& card) { card.AddSprite(back, kCardOrder); }};
    for (int face = 0; face < 4; ++face) {
        cards.allCards.push_back(
            engine.resources().LoadSprite(folder + "card_" + std::to_string(face)));
    }

    for (const GuessButton& button : kGuessButtons) {
        auto onClick = button.onClick;
        AddPictureButton(engine, &panel, button.name, folder + button.picture, button.width, 100,
                         kButtonOrder, {button.x, kButtonRowY, 0.0f},
                         [manager, onClick] { (manager->*onClick)(); });
    }
    // Invisible, in front of the buttons: it only takes the touches meant for them.
    platform::SceneObject& blocker = engine.CreateObject("doubleUpTopCollider", &panel);
    blocker.AddSprite(nullptr, kBlockerOrder);
    blocker.AddCollider({Units(kButtonRowWidthPixels), Units(kButtonRowHeightPixels), 1.0f});
    blocker.localPosition = {0.0f, kButtonRowY, 0.0f};
    cards.topCollider = &blocker;

    platform::SceneObject& popup = AddPicture(engine, &panel, "doubleUpWinPopUp", folder + "result",
                                              kResultOrder, kWindowCentre);
    AddScreenCover(engine, &popup, "doubleUpWinPopUpCover", kResultCoverOrder);
    platform::TextLabel& message = *AddText(engine, &popup, "txtMessage", {}, kResultOrder + 1,
                                            {0.0f, 0.6f, 0.0f}, kMessageSize)
                                        .label();
    message.maxWidth = Units(kPopupWidthPixels - 80);
    popup.AddComponent<PopupKeys>().mainButton = &AddPictureButton(
        engine, &popup, "continueGameAfterPopup", "Common/UI/button_continue", 230, 70,
        kResultOrder + 2, {0.0f, -2.3f, 0.0f}, [manager] { manager->continueGameAfterPopup(); });
    popup.SetActive(false);
    cards.winPopUp = &popup;

    parts.gui->doubleUpPanel = &panel;
}

}  // namespace game::game_scene
