// The machine itself: sound sources, the frame that carries the machine component, the reels
// with their symbol templates, the paylines, and the touch blocker.
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/controls/GuiManager.h"
#include "game/machine/BlinkLineEffect.h"
#include "game/machine/LineManager.h"
#include "game/machine/MachinePopup.h"
#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/machine/SlotMachine.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/LinePattern.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {

namespace {

constexpr float kThrobDepth = 0.08f;  // special symbols swell by this share when they win
constexpr float kThrobPerSecond = 1.6f;

std::string Theme() {
    return "Theme" + std::to_string(GLOBAL::selectedTheme) + "/";
}

platform::AudioSource* AddSource(platform::Engine& engine, platform::SceneObject& owner,
                                 std::string name, std::string clip, bool loop) {
    return &engine.CreateObject(std::move(name), &owner).AddAudio(std::move(clip), loop);
}

// Wild, scatter and bonus symbols swell and shrink while their animation is switched on.
void Throb(platform::SceneObject& symbol, platform::AnimationState& state, float) {
    const float phase = 2.0f * std::numbers::pi_v<float> * kThrobPerSecond * state.elapsed;
    symbol.localScale = platform::Vector3::uniform(1.0f + kThrobDepth * std::sin(phase));
}

platform::Template SymbolTemplate(platform::Engine& engine, int kind) {
    const std::string name(assets::SYMBOL_NAMES[static_cast<std::size_t>(kind)]);
    // The template's picture gives the name; the reel loads the played theme's picture by it.
    return {name, [&engine, name, kind](platform::SceneObject& symbol) {
                symbol.AddSprite(engine.resources().LoadSprite(Theme() + "ReelObjects/" + name),
                                 kSymbolOrder);
                symbol.AddComponent<ReelObject>();
                if (kind >= CONSTANT::WILD) {
                    platform::AnimationState& animation = symbol.AddAnimation();
                    animation.enabled = false;
                    animation.SetInteger("CurrentTheme", GLOBAL::selectedTheme);
                    animation.driver = Throb;
                }
            }};
}

}  // namespace

void BuildSound(platform::Engine& engine, GameSceneParts& parts) {
    platform::SceneObject& object = engine.CreateObject("SoundManager");
    auto& sound = object.AddComponent<SoundManager>();
    sound.instructionBG =
        AddSource(engine, object, "instructionBG", "Sounds/music_instruction", true);
    sound.doubleUpBG = AddSource(engine, object, "doubleUpBG", "Sounds/music_double_up", true);
    sound.ClickButton = AddSource(engine, object, "ClickButton", "Sounds/click", false);
    for (int theme = 1; theme <= CONSTANT::THEME_COUNT; ++theme) {
        const std::string n = std::to_string(theme);
        sound.gameplaySound.push_back(
            AddSource(engine, object, "gameplaySound" + n, "Sounds/music_game_" + n, true));
        sound.bonusSceneBG.push_back(
            AddSource(engine, object, "bonusSceneBG" + n, "Sounds/music_bonus_" + n, true));
    }
    for (int popup = 0; popup < FREE_SPIN_RESULT_POPUP; ++popup) {  // the timed popups
        const std::string n = std::to_string(popup);
        sound.popupSound.push_back(
            AddSource(engine, object, "popupSound" + n, "Sounds/popup_" + n, false));
    }
    sound.rolling = AddSource(engine, object, "rolling", "Sounds/rolling", true);
    sound.spinButton = AddSource(engine, object, "spinButton", "Sounds/spin_button", false);
    sound.stopReel = AddSource(engine, object, "stopReel", "Sounds/stop_reel", false);
    sound.flipCard = AddSource(engine, object, "flipCard", "Sounds/flip_card", false);
    sound.numberOpen = AddSource(engine, object, "numberOpen", "Sounds/number_open", false);
    parts.sound = &sound;
}

void BuildMachine(platform::Engine& engine, GameSceneParts& parts) {
    // The wall beside the cabinet, seen only on screens wider than the design.
    const float surroundX =
        scene_parts::Units(assets::DESIGN_WIDTH + assets::SURROUND_WIDTH) / 2.0f;
    AddPicture(engine, nullptr, "surroundLeft", Theme() + "surround_left", kSurroundOrder,
               {-surroundX, 0.0f, 0.0f});
    AddPicture(engine, nullptr, "surroundRight", Theme() + "surround_right", kSurroundOrder,
               {surroundX, 0.0f, 0.0f});
    // The wall above and below it, seen only on screens narrower than the design.
    const float wallY =
        scene_parts::Units(assets::DESIGN_HEIGHT + assets::TALL_STRIP_HEIGHT) / 2.0f;
    AddPicture(engine, nullptr, "wallAbove", Theme() + "wall_above", kSurroundOrder,
               {0.0f, wallY, 0.0f});
    AddPicture(engine, nullptr, "wallBelow", Theme() + "wall_below", kSurroundOrder,
               {0.0f, -wallY, 0.0f});
    AddPicture(engine, nullptr, "reel_bg", Theme() + "reel_bg", kReelBackgroundOrder,
               kWindowCentre);

    std::array<platform::Template, CONSTANT::OBJECT_KIND_COUNT> templates;
    for (int kind = 0; kind < CONSTANT::OBJECT_KIND_COUNT; ++kind) {
        templates[static_cast<std::size_t>(kind)] = SymbolTemplate(engine, kind);
    }
    std::array<platform::SceneObject*, CONSTANT::REEL_COUNT> reels{};
    for (int i = 0; i < CONSTANT::REEL_COUNT; ++i) {
        platform::SceneObject& object = engine.CreateObject("allReel" + std::to_string(i));
        object.localPosition = {kReelSpacing * static_cast<float>(i - 2), kReelY, 0.0f};
        auto& reel = object.AddComponent<Reel>();
        reel.reelObjects.assign(templates.begin(), templates.end());
        reels[static_cast<std::size_t>(i)] = &object;
    }

    // The frame carries the machine: its picture is "the machine's own sprite" that follows
    // the theme. Theme 1's pictures name every re-skinned sprite.
    platform::SceneObject& frame =
        AddPicture(engine, nullptr, "machine", "Theme1/machine", kFrameOrder, {});
    auto& machine = frame.AddComponent<SlotMachine>();
    machine.allReel = reels;
    machine.buttomBG =
        &AddPicture(engine, nullptr, "buttomBG", "Theme1/bottom_bg", kBarOrder, kBottomBar);

    // Swallows every touch until the machine has set itself up.
    machine.topCollider = &AddScreenCover(engine, nullptr, "topCollider", kTopColliderOrder);
    parts.machine = &machine;
    parts.gui = &engine.CreateObject("GuiManager").AddComponent<GuiManager>();
}

void BuildPaylines(platform::Engine& engine, GameSceneParts& parts) {
    platform::SceneObject& object = engine.CreateObject("LineManager");
    auto& lines = object.AddComponent<LineManager>();
    for (int line = 0; line < CONSTANT::LINE_COUNT; ++line) {
        platform::SceneObject& sprite =
            AddPicture(engine, &object, "Lines" + std::to_string(line),
                       "Common/Lines/line_" + std::to_string(line + 1), kLineOrder, kWindowCentre);
        sprite.SetActive(false);
        lines.Lines.push_back(&sprite);
    }
    parts.lines = &lines;

    // One light on the crest flashes all the time. The flash flag is one for the whole class,
    // so a second blinking sprite would cancel the first; and a payline is hidden between
    // spins, which would end its flashing for good.
    platform::SceneObject& light = AddPicture(engine, nullptr, "BlinkLineEffect",
                                              "Common/Effects/sparkle", kControlOrder, kCrest);
    light.AddComponent<BlinkLineEffect>();
}

}  // namespace game::game_scene
