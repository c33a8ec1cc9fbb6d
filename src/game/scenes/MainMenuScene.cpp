/*
 * Builds the main menu scene: a main panel, a theme selection and a quit question that share one
 * MenuManager, with the player's balance and level on top. The MenuManager is created before the
 * panels because their buttons call back into it; each builder returns its panel, which the
 * manager then keeps. Controls near the screen's edges hang in slots that carry the position, so
 * the control itself sits at the slot's origin. The timed bonus object is only described here, as
 * a name and a build function.
 */
#include "game/scenes/MainMenuScene.h"

#include <array>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/controls/PopupKeys.h"
#include "game/menus/BackButtonManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuPlayerStatus.h"
#include "game/menus/RewardedVideoButton.h"
#include "game/progression/BonusManager.h"
#include "game/progression/ThemeManager.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/MessagePopup.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SceneTransition.h"
#include "game/scenes/ServiceObjects.h"
#include "game/state/CONSTANT.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

using scene_parts::AddPicture;
using scene_parts::AddPictureButton;
using scene_parts::AddText;
using scene_parts::Units;
using Position = PlaceObject::OBJECT_POSITION;

// Back to front: the screen, the panels, the quit confirmation, the bonus popup. The message
// popup and the transition halves lie in front of all of them.
constexpr int kBackgroundOrder = 0;
// Parts within a group add small offsets to its base, so the gaps between the bases must stay
// larger than those offsets.
constexpr int kPanelOrder = 10;
constexpr int kConfirmationOrder = 300;
constexpr int kBonusPopupOrder = 350;

// Where the corner buttons sit on the design screen; other shapes keep their distances from
// the corners.
constexpr platform::Vector3 kSoundButton{-10.9f, -5.6f, 0.0f};
constexpr platform::Vector3 kVideoButton{9.6f, -5.6f, 0.0f};
// Measured from the video button, its parent, and not from the screen's centre like its
// neighbours: with the button at -5.6 the text lies at -4.3.
constexpr platform::Vector3 kVideoLoadingText{0.0f, 1.3f, 0.0f};  // just above the button
constexpr platform::Vector3 kThemeBackButton{-11.6f, 6.1f, 0.0f};
// The balance box and the level badge below it, clear of the logo and of the theme selection.
constexpr platform::Vector3 kBalanceBox{10.32f, 6.0f, 0.0f};
constexpr platform::Vector3 kLevelBadge{10.32f, 4.8f, 0.0f};  // right below the balance

// The buttons of the quit question and the bonus popup, between the text box and the bottom
// of their panel.
constexpr float kPanelButtonY = -2.5f;

constexpr float kTextSize = 0.55f;
constexpr float kSmallTextSize = 0.45f;

// Each sound gets a child object of its own below the SoundManager, which keeps pointers to the
// three audio sources.
void AddSoundManager(platform::Engine& engine) {
    platform::SceneObject& object = engine.CreateObject("SoundManager");
    auto& sound = object.AddComponent<SoundManager>();
    sound.mainBG = &engine.CreateObject("mainBG", &object).AddAudio("Sounds/music_main", true);
    sound.selectThemeBG =
        &engine.CreateObject("selectThemeBG", &object).AddAudio("Sounds/music_theme_select", true);
    sound.ClickButton =
        &engine.CreateObject("ClickButton", &object).AddAudio("Sounds/click", false);
}

// Builds the panel with the logo and the play, sound and video buttons. It is the one panel of the
// three left active, so the menu opens on it. The callbacks hold the menu by reference, so the
// MenuManager has to outlive the buttons.
platform::SceneObject& BuildMainPanel(platform::Engine& engine, MenuManager& menu) {
    platform::SceneObject& panel = engine.CreateObject("mainMenu");
    AddPicture(engine, &panel, "Logo", "MainMenu/logo", kPanelOrder, {0.0f, 3.4f, 0.0f});
    AddPictureButton(engine, &panel, "PlayButton", "MainMenu/play", 320, 120, kPanelOrder + 1,
                     {0.0f, -1.6f, 0.0f}, [&menu] { menu.OnPlay(); });

    // The sound and video buttons keep to the bottom corners of the screen.
    platform::SceneObject& soundSlot = scene_parts::AddCornerSlot(
        engine, &panel, "soundButtonSlot", kSoundButton, Position::BOTTOM_LEFT);
    // Not made with AddPictureButton, since it needs two pictures and a state. The collider gives
    // it a press area of 96 by 96 pixels, and the toggle holds the on and off pictures.
    platform::SceneObject& sound =
        AddPicture(engine, &soundSlot, "soundButton", "MainMenu/sound_on", kPanelOrder + 1, {});
    sound.AddCollider({Units(96), Units(96), 1.0f});
    // The toggle's new value is ignored; OnSound is called without it and has to work out the
    // state for itself.
    platform::Toggle& toggle = sound.AddToggle([&menu](bool) { menu.OnSound(); });
    toggle.onSprite = engine.resources().LoadSprite("MainMenu/sound_on");
    toggle.offSprite = engine.resources().LoadSprite("MainMenu/sound_off");
    menu.soundButton = &sound;

    platform::SceneObject& videoSlot = scene_parts::AddCornerSlot(
        engine, &panel, "RewardedVideoButtonSlot", kVideoButton, Position::BOTTOM_RIGHT);
    // The component lives on the slot and not on the button, so switching the button off leaves
    // the component's own object on. The loading text is the button's child and disappears along
    // with it.
    auto& video = videoSlot.AddComponent<RewardedVideoButton>();
    RewardedVideoButton* videoButton = &video;
    video.button =
        &AddPictureButton(engine, &videoSlot, "RewardedVideoButton", "MainMenu/video", 260, 96,
                          kPanelOrder + 1, {}, [videoButton] { videoButton->OnPress(); });
    video.loadingText = AddText(engine, video.button, "RewardedVideoLoading", {}, kPanelOrder + 2,
                                kVideoLoadingText, kSmallTextSize)
                            .label();
    return panel;
}

// Builds the theme selection, hidden at first, with its ThemeManager on the panel itself. The
// theme buttons call the ThemeManager, while the back button calls the MenuManager, which switches
// between the panels.
platform::SceneObject& BuildThemePanel(platform::Engine& engine, MenuManager& menu) {
    platform::SceneObject& panel = engine.CreateObject("themeSelection");
    panel.SetActive(false);
    auto& themes = panel.AddComponent<ThemeManager>();

    AddText(engine, &panel, "ThemeSelectionTitle", "Choose Your Machine", kPanelOrder,
            {0.0f, 5.2f, 0.0f}, 0.8f);
    // One handler per theme, in theme order. Raising THEME_COUNT needs another handler here,
    // because the array would fill the extra entry with a null pointer that the new button would
    // then call.
    const std::array<void (ThemeManager::*)(), CONSTANT::THEME_COUNT> handlers{
        &ThemeManager::OnTheme1, &ThemeManager::OnTheme2, &ThemeManager::OnTheme3};
    for (int k = 0; k < CONSTANT::THEME_COUNT; ++k) {
        const std::string number = std::to_string(k + 1);
        const auto index = static_cast<std::size_t>(k);
        const auto handler = handlers[index];
        // The buttons stand 8 units apart around the centre: k = 0, 1, 2 gives x = -8, 0, 8. The
        // callback copies the handler because the array is gone when this function returns.
        platform::SceneObject& button =
            AddPictureButton(engine, &panel, "Theme" + number, "MainMenu/theme_" + number, 320, 230,
                             kPanelOrder + 1, {-8.0f + 8.0f * static_cast<float>(k), 0.8f, 0.0f},
                             [&themes, handler] { (themes.*handler)(); });
        themes.Themes[index] = &button;
        // The lock is a child of its theme's button and drawn one layer above it, so it follows
        // the button and covers its picture.
        themes.themeLocks[index] =
            &AddPicture(engine, &button, "Theme" + number + "Lock", "MainMenu/lock",
                        kPanelOrder + 2, {0.0f, 0.0f, 0.0f});
    }

    // Kept as an object rather than a label, so that the whole message can be switched on and off;
    // the timer text below is kept as its label because it stays active and only its text matters
    // here.
    platform::SceneObject& unlock = AddText(engine, &panel, "txtUnLockThememsg", "",
                                            kPanelOrder + 2, {0.0f, -2.7f, 0.0f}, kTextSize);
    unlock.SetActive(false);
    themes.txtUnLockThememsg = &unlock;
    themes.txtBonusTimerMsg = AddText(engine, &panel, "txtBonusTimerMsg", " ", kPanelOrder + 2,
                                      {0.0f, -4.8f, 0.0f}, kTextSize)
                                  .label();

    platform::SceneObject& backSlot = scene_parts::AddCornerSlot(
        engine, &panel, "ThemeBackButtonSlot", kThemeBackButton, Position::TOP_LEFT);
    AddPictureButton(engine, &backSlot, "ThemeBackButton", "Common/UI/button_prev", 80, 80,
                     kPanelOrder + 1, {}, [&menu] { menu.OnBack(); });
    return panel;
}

// Builds the quit question, hidden at first. The screen cover lies at the lowest of its layers,
// behind the frame, and OK and Cancel both go to the MenuManager.
platform::SceneObject& BuildConfirmation(platform::Engine& engine, MenuManager& menu) {
    platform::SceneObject& panel = engine.CreateObject("confirmationPanel");
    panel.SetActive(false);
    scene_parts::AddScreenCover(engine, &panel, "ConfirmationBlocker", kConfirmationOrder);
    AddPicture(engine, &panel, "ConfirmationFrame", "MainMenu/confirm_panel",
               kConfirmationOrder + 1, {});
    AddText(engine, &panel, "ConfirmationQuestion", "Do you really want to leave?",
            kConfirmationOrder + 2, {0.0f, 0.9f, 0.0f}, kTextSize);

    // Starts hidden and is handed to the menu as an object, so it can be shown under the question
    // separately from the panel.
    platform::SceneObject& note = AddText(
        engine, &panel, "BonusMessage", "Stay a little longer:\nyour timed bonus is on its way!",
        kConfirmationOrder + 2, {0.0f, -0.5f, 0.0f}, kSmallTextSize);
    note.SetActive(false);
    menu.BonusMessage = &note;

    // Space and Enter answer OK, as the question's main button.
    panel.AddComponent<PopupKeys>().mainButton = &AddPictureButton(
        engine, &panel, "OkButton", "Common/UI/button_ok", 190, 70, kConfirmationOrder + 2,
        {-2.6f, kPanelButtonY, 0.0f}, [&menu] { menu.OnOkButtonClick(); });
    AddPictureButton(engine, &panel, "CancelButton", "Common/UI/button_cancel", 190, 70,
                     kConfirmationOrder + 2, {2.6f, kPanelButtonY, 0.0f},
                     [&menu] { menu.HideConfirmationWindow(); });
    return panel;
}

// The balance and, below it, the level: top right over both panels.
void BuildPlayerStatus(platform::Engine& engine) {
    platform::SceneObject& object = engine.CreateObject("MenuPlayerStatus");
    auto& status = object.AddComponent<MenuPlayerStatus>();
    platform::SceneObject& balanceSlot = scene_parts::AddCornerSlot(
        engine, &object, "BalanceSlot", kBalanceBox, Position::TOP_RIGHT);
    AddPicture(engine, &balanceSlot, "BalanceBox", "Common/UI/label_box", kPanelOrder + 1, {});
    // The box is taken as 200 pixels wide: the coin's centre is 36 pixels in from the left edge,
    // at -100 + 36 = -64, and the text is centred 18 pixels right of the middle to leave it room.
    AddPicture(engine, &balanceSlot, "BalanceCoin", "Common/Effects/coin", kPanelOrder + 2,
               {-Units(200) / 2.0f + Units(36), 0.0f, 0.0f});
    status.balanceText = AddText(engine, &balanceSlot, "txtMenuBalance", {}, kPanelOrder + 2,
                                 {Units(18), 0.0f, 0.0f}, kSmallTextSize)
                             .label();
    // Placed relative to the balance slot rather than to the screen corner, so the badge keeps its
    // place below the balance, 1.2 units down on the design screen, when the screen's shape
    // differs.
    platform::SceneObject& levelSlot = scene_parts::AddSideSlot(
        engine, &object, "LevelSlot", balanceSlot, kLevelBadge, Position::BELOW_SIDE);
    status.levelText = &scene_parts::AddLevelBadge(engine, &levelSlot, "MenuLevelBadge",
                                                   "txtMenuLevel", kPanelOrder + 1);
}

// The timed bonus object outlives the menu scene, so everything its component shows must be
// part of it too.
void BuildBonusManagerObject(platform::SceneObject& object) {
    // Taken from the object, since this function has the signature of a prefab builder and
    // receives nothing else.
    platform::Engine& engine = object.engine();
    auto& bonus = object.AddComponent<BonusManager>();

    // A child of the bonus object, so it shares that object's life. Only this child is switched
    // off, not the object carrying the BonusManager.
    platform::SceneObject& popup = engine.CreateObject("popupObject", &object);
    popup.SetActive(false);
    scene_parts::AddScreenCover(engine, &popup, "BonusPopupBlocker", kBonusPopupOrder);
    AddPicture(engine, &popup, "BonusPopupFrame", "MainMenu/bonus_popup", kBonusPopupOrder + 1, {});
    platform::SceneObject& text = AddText(engine, &popup, "bonusText", "", kBonusPopupOrder + 2,
                                          {0.0f, 0.6f, 0.0f}, kTextSize);
    popup.AddComponent<PopupKeys>().mainButton = &AddPictureButton(
        engine, &popup, "BonusPopupOk", "Common/UI/button_ok", 190, 70, kBonusPopupOrder + 2,
        {0.0f, kPanelButtonY, 0.0f}, [&bonus] { bonus.hidePopup(); });
    bonus.popupObject = &popup;
    bonus.bonusText = text.label();
}

}  // namespace

void BuildMainMenuScene(platform::Engine& engine) {
    BuildServiceObjects(engine);
    AddPicture(engine, nullptr, "MainMenuBackground", "MainMenu/background", kBackgroundOrder, {});
    // Seen only on screens narrower than the design, which show more height.
    const float stripY = Units(assets::DESIGN_HEIGHT + assets::TALL_STRIP_HEIGHT) / 2.0f;
    // The strip's centre lies half the design height plus half its own height from the middle, so
    // its inner edge meets the background's edge. For heights of 1000 and 200 that is 600, with
    // the inner edge at 500.
    AddPicture(engine, nullptr, "MainMenuBackgroundAbove", "MainMenu/background_above",
               kBackgroundOrder, {0.0f, stripY, 0.0f});
    AddPicture(engine, nullptr, "MainMenuBackgroundBelow", "MainMenu/background_below",
               kBackgroundOrder, {0.0f, -stripY, 0.0f});
    AddSoundManager(engine);

    platform::SceneObject& managerObject = engine.CreateObject("MenuManager");
    auto& menu = managerObject.AddComponent<MenuManager>();
    // These three calls need the finished MenuManager, as the callbacks keep a reference to it.
    menu.mainMenu = &BuildMainPanel(engine, menu);
    menu.themeSelection = &BuildThemePanel(engine, menu);
    menu.confirmationPanel = &BuildConfirmation(engine, menu);
    // Stores the name and the builder without running the builder, so no bonus object exists from
    // this line alone.
    menu.BonusManagerObjectPrefeb = {MenuManager::BONUS_OBJECT_NAME, BuildBonusManagerObject};

    BuildPlayerStatus(engine);
    BuildSceneTransition(engine);
    engine.CreateObject("BackButtonManager").AddComponent<BackButtonManager>();
    BuildMessagePopup(engine);
}

}  // namespace game
