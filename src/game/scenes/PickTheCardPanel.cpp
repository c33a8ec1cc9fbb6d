// The pick-the-card bonus panel: five face-down cards in a row under the bonus box.
#include <string>

#include "game/bonus/CardTouchListener.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/BonusPanelParts.h"
#include "game/scenes/GamePlayPanels.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/state/GLOBAL.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {
namespace {

// The row is centred by whole-number arithmetic, so the count has to stay odd. With 5, (5 - 1) / 2
// is 2 and the cards sit at x = -7.8, -3.9, 0, 3.9 and 7.8; with 4 the offsets would run from -1
// to 2 and the row would hang to the right.
constexpr int kCardCount = 5;
constexpr float kCardSpacing = 3.9f;
constexpr float kCardRowY = -1.7f;
constexpr platform::Vector3 kBonusBoxAt{0.0f, 2.8f, 0.0f};

}  // namespace

platform::SceneObject& BuildPickTheCardPanel(platform::Engine& engine, GameSceneParts& /*parts*/,
                                             std::string name) {
    platform::SceneObject& panel =
        AddBonusPanel(engine, std::move(name), "PICK THE CARD BONUS",
                      "Pick a card: its face pays up to 15 times your bet");
    CardTouchListener& listener = panel.AddComponent<CardTouchListener>();
    // The theme is read once, here, so it must be chosen before the panel is built. Theme 2 gives
    // "Theme2/PickTheCard/".
    const std::string folder = "Theme" + std::to_string(GLOBAL::selectedTheme) + "/PickTheCard/";
    listener.CardSprite = engine.resources().LoadSprite(folder + "card_back");
    // Pushed in face order, so an index into allCards is also the number in the picture's file
    // name.
    for (int face = 0; face < assets::PICK_THE_CARD_FACES; ++face) {
        listener.allCards.push_back(
            engine.resources().LoadSprite(folder + "face_" + std::to_string(face)));
    }
    listener.bonusText = AddBonusBox(engine, panel, kBonusBoxAt).label();

    for (int k = 0; k < kCardCount; ++k) {
        const platform::Vector3 at{kCardSpacing * static_cast<float>(k - (kCardCount - 1) / 2),
                                   kCardRowY, 0.0f};
        platform::SceneObject& card = AddPicture(engine, &panel, "Card" + std::to_string(k),
                                                 folder + "card_back", kBonusPieceOrder, at);
        // The touch area is the card picture's pixel size turned into scene units.
        card.AddCollider(
            {Units(assets::PICK_THE_CARD_WIDTH), Units(assets::PICK_THE_CARD_HEIGHT), 1.0f});
        card.tag = CardTouchListener::CARD_TAG;
    }
    return panel;
}

}  // namespace game::game_scene
