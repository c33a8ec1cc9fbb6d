// The egg-pick bonus panel: twelve eggs in two rows under the bonus box, and the flying label
// that carries each pick's number to the box.
#include <cmath>
#include <string>

#include "game/bonus/Egg.h"
#include "game/bonus/EggTouchListener.h"
#include "game/scenes/BonusPanelParts.h"
#include "game/scenes/GamePlayPanels.h"
#include "game/scenes/GameSceneLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {
namespace {

constexpr int kEggRows = 2;
constexpr int kEggColumns = EGG_PICK_EGGS / kEggRows;
static_assert(kEggColumns * kEggRows == EGG_PICK_EGGS);
constexpr float kEggSpacingX = 3.0f;
// The rows leave a lane between the bonus box and the first row for the flying label.
constexpr float kFirstRowY = -0.45f;
constexpr float kRowSpacing = 3.2f;
constexpr int kEggWidth = 120;
constexpr int kEggHeight = 150;
constexpr float kEggNumberY = -0.75f;  // on the lower half of the opened egg
constexpr float kEggNumberSize = 0.62f;
constexpr float kFlyingTextSize = 0.8f;
constexpr platform::Vector3 kBonusBoxAt{0.0f, 2.75f, 0.0f};
constexpr platform::Vector3 kFlightLane{0.0f, 1.55f, 0.0f};  // box bottom 2.05, eggs' top 1.05

// A slow throb of the flying label, for whoever switches its animation on.
void Throb(platform::SceneObject& object, platform::AnimationState& state, float dt) {
    state.elapsed += dt;
    object.localScale = platform::Vector3::uniform(1.0f + 0.08f * std::sin(state.elapsed * 6.0f));
}

}  // namespace

platform::SceneObject& BuildEggPickPanel(platform::Engine& engine, GameSceneParts& /*parts*/,
                                         std::string name) {
    platform::SceneObject& panel = AddBonusPanel(
        engine, std::move(name), "EGG PICK BONUS",
        "Pick three eggs: the first number is your bonus, each next one multiplies it");
    EggTouchListener& listener = panel.AddComponent<EggTouchListener>();
    listener.unlockedSprite = engine.resources().LoadSprite(BonusPicture("egg_closed"));
    listener.ParticleSprite = engine.resources().LoadSprite(BonusPicture("egg_cracking"));
    listener.DisplayedSprite = engine.resources().LoadSprite(BonusPicture("egg_open"));
    listener.bonusText = &AddBonusBox(engine, panel, kBonusBoxAt);

    for (int row = 0; row < kEggRows; ++row) {
        for (int column = 0; column < kEggColumns; ++column) {
            const int index = row * kEggColumns + column;
            const platform::Vector3 at{
                kEggSpacingX * (static_cast<float>(column) - (kEggColumns - 1) / 2.0f),
                kFirstRowY - kRowSpacing * static_cast<float>(row), 0.0f};
            const std::string eggName = "allEggs" + std::to_string(index);
            platform::SceneObject& egg = AddPicture(
                engine, &panel, eggName, BonusPicture("egg_closed"), kBonusPieceOrder, at);
            egg.AddCollider({Units(kEggWidth), Units(kEggHeight), 1.0f});
            Egg& component = egg.AddComponent<Egg>();
            platform::SceneObject& number =
                AddText(engine, &egg, eggName + "lblDisplayNo", {}, kBonusTextOrder,
                        {0.0f, kEggNumberY, 0.0f}, kEggNumberSize);
            component.lblDisplayNo = number.label();
            listener.allEggs.push_back(&egg);
        }
    }

    platform::SceneObject& flying = AddText(engine, &panel, panel.name() + "AnimatedText", {},
                                            kBonusFrontOrder, {}, kFlyingTextSize);
    flying.label()->shadow = true;
    flying.AddAnimation().driver = Throb;
    flying.SetActive(false);
    listener.AnimatedText = &flying;
    listener.flightLane = &engine.CreateObject(panel.name() + "FlightLane", &panel);
    listener.flightLane->localPosition = kFlightLane;
    return panel;
}

}  // namespace game::game_scene
