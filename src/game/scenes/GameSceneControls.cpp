// The controls: the title band (level, level bar, spin counter, history, info and back), the
// control bar (lines, bet, total bet, win, credits) and the spin, stop, automatic-spin and
// double-up buttons in the niches beside the reels.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "game/controls/AutoSpinLockHint.h"
#include "game/controls/GuiManager.h"
#include "game/controls/HistoryManager.h"
#include "game/controls/KeyboardControls.h"
#include "game/controls/MenuController.h"
#include "game/machine/SlotMachine.h"
#include "game/machine/SpinButtonAffordance.h"
#include "game/progression/LevelBarReadout.h"
#include "game/progression/ProgressBar.h"
#include "game/scenes/GameSceneLayout.h"
#include "game/state/GLOBAL.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {

namespace {

constexpr float kValueTextSize = 0.5f;
constexpr float kCounterTextSize = 0.5f;
constexpr float kReadoutTextSize = 0.36f;
constexpr float kShimmerPerSecond = 0.8f;
constexpr float kShimmerAlpha = 0.35f;
constexpr const char* kButtons = "Theme1/Buttons/";  // named by theme 1, re-skinned by the machine

// The glow over the level bar breathes while it is shown.
void Shimmer(platform::SceneObject& glow, platform::AnimationState& state, float) {
    // A glow object without a sprite is left alone.
    if (platform::SpriteRenderer* sprite = glow.sprite()) {
        // One full breath takes 1 / 0.8 = 1.25 seconds of elapsed time. The sine is shifted up by
        // one below, so the alpha swings between 0 and 2 * 0.35 = 0.7 and never turns negative.
        const float phase = 2.0f * std::numbers::pi_v<float> * kShimmerPerSecond * state.elapsed;
        sprite->color = platform::Color::white(kShimmerAlpha * (1.0f + std::sin(phase)));
    }
}

// Makes a button with its theme 1 picture and enters its sprite in the machine's MenuSpriteList,
// through which it gets the look of the selected theme. A button made without this helper has to
// be entered by hand, as the automatic-spin options are.
platform::SceneObject& ThemedButton(platform::Engine& engine, SlotMachine& machine,
                                    std::string name, const std::string& picture, int width,
                                    int height, platform::Vector3 at, std::function<void()> onClick,
                                    int order = kControlOrder,
                                    platform::SceneObject* parent = nullptr) {
    platform::SceneObject& button =
        AddPictureButton(engine, parent, std::move(name), kButtons + picture, width, height, order,
                         at, std::move(onClick));
    machine.MenuSpriteList.push_back(button.sprite());
    return button;
}

// Makes a readout on the common text line of the control bar; only its x differs from cell to
// cell. The callers below leave the text empty, so the owner of the returned label has to fill it.
platform::TextLabel* Value(platform::Engine& engine, std::string name, float x,
                           std::string text = {}) {
    return AddText(engine, nullptr, std::move(name), std::move(text), kLabelOrder, {x, kValueY, 0},
                   kValueTextSize)
        .label();
}

}  // namespace

// Needs the machine, gui, menu and history already set in the parts, so it runs after
// BuildControlBar, which creates the menu, and after the history panel is built. Slots are made
// outwards from the corners, since each side slot is placed against a neighbour that must exist.
void BuildTopBand(platform::Engine& engine, GameSceneParts& parts) {
    using Position = PlaceObject::OBJECT_POSITION;
    SlotMachine& machine = *parts.machine;
    // The level band keeps to the top-left corner of the screen, the info and back buttons to
    // the top-right one, whatever the screen's shape; on wide screens the band stays on the
    // machine's title band, as it is too long for the wall beside the frame.
    platform::SceneObject& badgeSlot = scene_parts::AddCornerSlot(
        engine, nullptr, "LevelBadgeSlot", kLevelBadge, Position::TOP_LEFT, true);
    machine.txtLevelNumber = &scene_parts::AddLevelBadge(engine, &badgeSlot, "LevelBadge",
                                                         "txtLevelNumber", kControlOrder);

    platform::SceneObject& barSlot = scene_parts::AddSideSlot(
        engine, nullptr, "ProgressBarSlot", badgeSlot, kProgressBar, Position::RIGHT_SIDE);
    platform::SceneObject& bar = engine.CreateObject("ProgressBar", &barSlot);
    auto& progress = bar.AddComponent<ProgressBar>();
    AddPicture(engine, &bar, "ProgressFrame", "Common/Bar/progress_bg", kControlOrder, {});
    // Pointing at the bar, or touching it, shows its progress as a number.
    bar.AddCollider({Units(320), Units(30), 1.0f});
    auto& readout = bar.AddComponent<LevelBarReadout>();
    readout.bar = &progress;
    readout.readout =
        &AddText(engine, &bar, "LevelBarReadout", {}, kControlOrder + 3, {}, kReadoutTextSize);
    // Over a bar that is light gold where it is filled and dark where it is not.
    readout.readout->label()->outline = true;
    // The capture refers to the component itself and not to a local object, so it stays valid
    // after this function returns, for as long as the component lives.
    bar.AddButton([&readout] { readout.OnTouched(); });
    // The fill grows from its left edge: its horizontal scale is the bar's fill.
    platform::SceneObject& fill = AddPicture(engine, &bar, "ProgressBg", "Common/Bar/progress_fill",
                                             kControlOrder + 1, {-Units(312) / 2.0f, 0.0f, 0.0f});
    // With the pivot at the left middle, scaling moves only the right end. The fill sits 156
    // pixels left of the bar's centre, so at scale 0.5 its 312 pixels reach from -156 to 0, and at
    // scale 1 to +156.
    fill.sprite()->pivot = {0.0f, 0.5f};
    // Starts empty; only the horizontal scale is zero, so setting that one value is enough to show
    // progress.
    fill.localScale = {0.0f, 1.0f, 1.0f};
    progress.ProgressBg = &fill;
    platform::SceneObject& glow = AddPicture(engine, &bar, "progressAnimation",
                                             "Common/Bar/progress_glow", kControlOrder + 2, {});
    platform::AnimationState& shimmer = glow.AddAnimation();
    shimmer.enabled = true;
    shimmer.driver = Shimmer;
    progress.progressAnimation = &glow;
    parts.progress = &progress;

    machine.txtFreeSpin =
        AddText(engine, nullptr, "txtFreeSpin", {}, kLabelOrder, kFreeSpinText, kCounterTextSize)
            .label();

    // The click handlers outlive this call and the parts, which are a local of the scene builder.
    // They therefore copy plain pointers to the components instead of holding on to the parts.
    SlotMachine* m = &machine;
    GuiManager* gui = parts.gui;
    // The back button takes the corner, info stands to its left and history to the left of info.
    // The slots carry the positions, so the buttons themselves sit at the zero offset of their
    // parents.
    platform::SceneObject& backSlot = scene_parts::AddCornerSlot(engine, nullptr, "BackBtnSlot",
                                                                 kBackButton, Position::TOP_RIGHT);
    platform::SceneObject& infoSlot = scene_parts::AddSideSlot(
        engine, nullptr, "InfoBtnSlot", backSlot, kInfoButton, Position::LEFT_SIDE);
    parts.menu->menuButtons.push_back(&ThemedButton(
        engine, machine, "InfoBtn", "info", 72, 72, {}, [m] { m->OnInstruction(); }, kControlOrder,
        &infoSlot));
    parts.menu->menuButtons.push_back(&ThemedButton(
        engine, machine, "BackBtn", "back", 72, 72, {}, [gui] { gui->OnBack(); }, kControlOrder,
        &backSlot));
    // Like info and back, touchable only between spins.
    HistoryManager* history = parts.history;
    platform::SceneObject& historySlot = scene_parts::AddSideSlot(
        engine, nullptr, "HistoryBtnSlot", infoSlot, kHistoryButton, Position::LEFT_SIDE);
    history->openButton = &ThemedButton(
        engine, machine, "HistoryBtn", "history", 72, 72, {}, [history] { history->OnHistory(); },
        kControlOrder, &historySlot);
    // The same button is held twice: the history manager knows it as its opener, and the menu's
    // list makes it follow the other controls.
    parts.menu->menuButtons.push_back(history->openButton);
}

// Runs after the machine is built and before BuildTopBand and BuildSpinControls, which both
// dereference the menu set here.
void BuildControlBar(platform::Engine& engine, GameSceneParts& parts) {
    SlotMachine& machine = *parts.machine;
    auto& menu = engine.CreateObject("MenuController").AddComponent<MenuController>();
    parts.menu = &menu;
    MenuController* c = &menu;

    menu.lineText = Value(engine, "lineText", kLinesCellX);
    // Minus and plus stand at equal distances left and right of the cell's centre, with the value
    // between them. The bet cell below repeats the pattern.
    menu.menuButtons.push_back(&ThemedButton(engine, machine, "LineDecreaseBtn", "line_minus", 60,
                                             60, {kLinesCellX - kSocketOffset, kValueY, 0},
                                             [c] { c->OnLineDecrease(); }));
    menu.menuButtons.push_back(&ThemedButton(engine, machine, "LineIncreaseBtn", "line_plus", 60,
                                             60, {kLinesCellX + kSocketOffset, kValueY, 0},
                                             [c] { c->OnLineIncrease(); }));
    menu.betText = Value(engine, "betText", kBetCellX);
    menu.menuButtons.push_back(&ThemedButton(engine, machine, "BetDecreaseBtn", "bet_minus", 60, 60,
                                             {kBetCellX - kSocketOffset, kValueY, 0},
                                             [c] { c->OnBetDecrease(); }));
    menu.menuButtons.push_back(&ThemedButton(engine, machine, "BetIncreaseBtn", "bet_plus", 60, 60,
                                             {kBetCellX + kSocketOffset, kValueY, 0},
                                             [c] { c->OnBetIncrease(); }));
    menu.totalBetText = Value(engine, "totalBetText", kTotalBetCellX);
    // Win and credits are handed to the machine, while the lines, bet and total bet labels above
    // belong to the menu controller.
    machine.txtTotalWin = Value(engine, "txtTotalWin", kWinCellX);
    machine.txttotalCredits = Value(engine, "txttotalCredits", kCreditsCellX);
}

// Needs the machine, menu and gui in the parts. The control bar must be complete as well, because
// the keyboard part at the end looks up its buttons by name.
void BuildSpinControls(platform::Engine& engine, GameSceneParts& parts) {
    SlotMachine& machine = *parts.machine;
    MenuController& menu = *parts.menu;
    SlotMachine* m = &machine;
    MenuController* c = &menu;

    // Unlike the automatic-spin button, spin and stop are not put in menuButtons, so whatever is
    // done to that list does not reach them.
    machine.SpinBtn = &ThemedButton(engine, machine, "SpinBtn", "spin", 150, 150, kSpinButton,
                                    [m] { m->SpinSlotMachine(); });
    machine.SpinBtn->AddComponent<SpinButtonAffordance>();
    // Lies on the spin button while a run of automatic spins goes on.
    menu.StopBtn = &ThemedButton(
        engine, machine, "StopBtn", "stop", 150, 150, kSpinButton, [m] { m->StopSlotMachine(); },
        kControlOrder + 1);
    // It shares the spin button's place one order further forward, so left active it would cover
    // that button from the start.
    menu.StopBtn->SetActive(false);
    menu.menuButtons.push_back(&ThemedButton(engine, machine, "AutoSpinBtn", "auto_spin", 130, 64,
                                             kAutoSpinButton, [c] { c->OnAutoSpin(); }));

    // This picture is loaded for the selected theme directly and is not entered in MenuSpriteList,
    // unlike the buttons on it.
    platform::SceneObject& autoMenu = AddPicture(
        engine, nullptr, "AutoSpinMenu",
        "Theme" + std::to_string(GLOBAL::selectedTheme) + "/auto_menu", kAutoMenuOrder, kAutoMenu);
    autoMenu.AddCollider({Units(150), Units(300), 1.0f});  // touches between options stop here
    auto& lockHint = autoMenu.AddComponent<AutoSpinLockHint>();
    autoMenu.AddButton([&lockHint] { lockHint.OnMenuTouched(); });
    menu.AutoSpinMenu = &autoMenu;
    using Choice = void (MenuController::*)();
    // The order here decides the place on the menu, the object's number and the index in both
    // option lists: "5" is autoSpinOptions0 at the top, "50" is autoSpinOptions4 at the bottom.
    constexpr std::array<std::pair<const char*, Choice>, 5> kChoices{{
        {"5", &MenuController::onAutoSpin5},
        {"10", &MenuController::onAutoSpin10},
        {"20", &MenuController::onAutoSpin20},
        {"30", &MenuController::onAutoSpin30},
        {"50", &MenuController::onAutoSpin50},
    }};
    for (std::size_t k = 0; k < kChoices.size(); ++k) {
        // Not a structured binding: Clang 14 cannot capture one in a lambda.
        const char* const count = kChoices[k].first;
        const Choice choice = kChoices[k].second;
        // Centres the five options on the menu: k = 0 lies two spacings above the middle, k = 2 on
        // it and k = 4 two below. The 2 is (5 - 1) / 2, so another number of choices needs another
        // value.
        const platform::Vector3 at{0.0f, kAutoOptionSpacing * (2.0f - static_cast<float>(k)), 0.0f};
        platform::SceneObject& option =
            AddPictureButton(engine, &autoMenu, "autoSpinOptions" + std::to_string(k),
                             kButtons + std::string("auto_") + count, 130, 52, kAutoMenuOrder + 1,
                             at, [c, choice] { (c->*choice)(); });
        // Made without ThemedButton, so the sprite is entered here; otherwise the option would
        // keep its theme 1 picture.
        machine.MenuSpriteList.push_back(option.sprite());
        menu.autoSpinOptions.push_back(&option);
        // The lock hint gets the same option objects as the menu, in the same order, so an option
        // added to one list belongs in the other too.
        lockHint.options.push_back(&option);
    }
    // The menu starts closed, and its options are hidden along with it as its children.
    autoMenu.SetActive(false);

    GuiManager* gui = parts.gui;
    machine.DoubleUpBtn = &ThemedButton(engine, machine, "DoubleUpBtn", "double_up", 170, 64,
                                        kDoubleUpButton, [gui] { gui->OnShowDoubleUpGamePlay(); });
    // Hidden at first; the machine and the gui hold the same object, so a change of its state by
    // either is seen by both.
    machine.DoubleUpBtn->SetActive(false);
    gui->doubleUpButton = machine.DoubleUpBtn;

    auto& keys = engine.CreateObject("KeyboardControls").AddComponent<KeyboardControls>();
    keys.spinButton = machine.SpinBtn;
    keys.stopButton = menu.StopBtn;
    // The control bar keeps these four only as entries of menuButtons, so they are found by object
    // name. Renaming one there means renaming it here. The lookup also finds a button that is
    // inactive at this moment.
    keys.lineDecreaseButton = engine.FindIncludingInactive("LineDecreaseBtn");
    keys.lineIncreaseButton = engine.FindIncludingInactive("LineIncreaseBtn");
    keys.betDecreaseButton = engine.FindIncludingInactive("BetDecreaseBtn");
    keys.betIncreaseButton = engine.FindIncludingInactive("BetIncreaseBtn");
}

}  // namespace game::game_scene
