// What opens over the machine: the win popups and coin showers, the free-spin result, the
// bonus-win popup, the level-up message, the bonus-game panels and the double-up panel.
#include <array>
#include <string>
#include <vector>

#include "game/audio/SoundManager.h"
#include "game/controls/GuiManager.h"
#include "game/controls/PopupKeys.h"
#include "game/machine/SlotMachine.h"
#include "game/progression/ProgressBar.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/DoubleUpPanel.h"
#include "game/scenes/GamePlayPanels.h"
#include "game/scenes/GameSceneLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game::game_scene {

namespace {

constexpr float kMessageTextSize = 0.6f;
constexpr float kLevelUpButtonY = -2.5f;
constexpr int kCoinShowers = 3;
constexpr float kCoinShowerSpacing = 6.0f;
constexpr float kCoinShowerY = -3.5f;
// Where the free-spin result's showers start, in the popup's own units (it rests at 1.2 times
// its size): just outside its side edges and at its top.
constexpr float kResultCoinsX = 8.2f;
constexpr float kResultCoinsY = 3.4f;
// A win banner's amount, in its own units: on the ribbon below the headline.
constexpr platform::Vector3 kBannerAmountAt{0.0f, -2.0f, 0.0f};
constexpr float kBannerAmountSize = 0.7f;
constexpr platform::Color kBannerAmountColour{1.0f, 0.86f, 0.3f, 1.0f};
// The band's banner on the bonus-win popup, between the message and the button.
constexpr platform::Vector3 kBonusBandAt{0.0f, -0.8f, 0.0f};
constexpr float kBonusBandScale = 0.38f;

// The timed popups in order: their pictures carry their whole message.
constexpr std::array<const char*, FREE_SPIN_RESULT_POPUP> kPopupPictures{
    "Common/Popups/free_spins", "Common/Popups/bonus",   "Common/Popups/win_mega",
    "Common/Popups/win_super",  "Common/Popups/win_big", "Common/Popups/win_nice"};

platform::SceneObject& Popup(platform::Engine& engine, std::string name, const char* picture,
                             int order) {
    platform::SceneObject& popup =
        AddPicture(engine, nullptr, std::move(name), picture, order, kWindowCentre);
    popup.SetActive(false);
    return popup;
}

platform::TextLabel& Message(platform::Engine& engine, platform::SceneObject& popup,
                             std::string name, int order, int widthPixels) {
    platform::TextLabel& label = *AddText(engine, &popup, std::move(name), {}, order + 1,
                                          {0.0f, 0.6f, 0.0f}, kMessageTextSize)
                                      .label();
    label.maxWidth = Units(widthPixels - 80);
    return label;
}

// The popup's main button, which Space and Enter press too.
platform::SceneObject& Continue(platform::Engine& engine, platform::SceneObject& popup,
                                std::string name, int order, float y,
                                std::function<void()> onClick) {
    platform::SceneObject& button =
        AddPictureButton(engine, &popup, std::move(name), "Common/UI/button_continue", 230, 70,
                         order + 2, {0.0f, y, 0.0f}, std::move(onClick));
    popup.AddComponent<PopupKeys>().mainButton = &button;
    return button;
}

void CoinShowers(platform::Engine& engine, SlotMachine& machine) {
    const platform::SpritePtr coin = engine.resources().LoadSprite("Common/Effects/coin");
    for (int k = 0; k < kCoinShowers; ++k) {
        platform::SceneObject& object = engine.CreateObject("coinParticles" + std::to_string(k));
        object.localPosition = {kCoinShowerSpacing * static_cast<float>(k - 1), kCoinShowerY, 0};
        platform::ParticleEffect& shower = object.AddParticles();
        shower.settings.sprite = coin;
        shower.settings.emitPerSecond = 45.0f;
        shower.settings.duration = 2.5f;
        shower.settings.velocity = {0.0f, 10.0f};
        shower.settings.velocityJitter = {6.0f + 2.0f * static_cast<float>(k), 3.0f};
        shower.settings.emitArea = {3.0f, 0.4f};
        shower.settings.spin = 1.5f;
        shower.settings.sortingOrder = kCoinOrder;
        machine.coinParticles.push_back(&shower);
    }
}

// Two showers falling either side of a result popup, from above its top edge; they rain
// until the popup's button.
std::vector<platform::ParticleEffect*> SideCoinShowers(platform::Engine& engine,
                                                       platform::SceneObject& popup,
                                                       const std::string& name, int popupOrder) {
    std::vector<platform::ParticleEffect*> showers;
    const platform::SpritePtr coin = engine.resources().LoadSprite("Common/Effects/coin");
    for (const float side : {-1.0f, 1.0f}) {
        platform::SceneObject& object =
            engine.CreateObject(name + (side < 0.0f ? "Left" : "Right"), &popup);
        object.localPosition = {side * kResultCoinsX, kResultCoinsY, 0.0f};
        platform::ParticleEffect& shower = object.AddParticles();
        shower.settings.sprite = coin;
        shower.settings.emitPerSecond = 22.0f;
        shower.settings.duration = 0.0f;  // until the popup's button
        shower.settings.lifetime = 1.8f;
        shower.settings.velocity = {0.0f, 1.5f};
        shower.settings.velocityJitter = {1.2f, 1.0f};
        shower.settings.emitArea = {2.0f, 0.3f};
        shower.settings.spin = 1.5f;
        shower.settings.sortingOrder = popupOrder - 1;
        showers.push_back(&shower);
    }
    return showers;
}

}  // namespace

void BuildWinPopups(platform::Engine& engine, GameSceneParts& parts) {
    SlotMachine& machine = *parts.machine;
    for (std::size_t k = 0; k < kPopupPictures.size(); ++k) {
        machine.popups[k] =
            &Popup(engine, "popups" + std::to_string(k), kPopupPictures[k], kPopupOrder);
    }
    // The free-spin result waits for its button; nothing behind it can be touched meanwhile.
    platform::SceneObject& result = Popup(engine, "popups" + std::to_string(FREE_SPIN_RESULT_POPUP),
                                          "Common/Popups/free_spin_result", kResultPopupOrder);
    // Its coins fall between the cover and the panel, so they can never hide its words.
    AddScreenCover(engine, &result, "popups" + std::to_string(FREE_SPIN_RESULT_POPUP) + "Cover",
                   kResultPopupOrder - 2);
    machine.resultCoinParticles = SideCoinShowers(engine, result, "resultCoins", kResultPopupOrder);
    machine.freeSpinMoneyWon = &Message(engine, result, "freeSpinMoneyWon", kResultPopupOrder, 660);
    SlotMachine* m = &machine;
    Continue(engine, result, "continueGameAfterFreeSpin", kResultPopupOrder, -2.3f,
             [m] { m->continueGameAfterFreeSpin(); });
    machine.popups[FREE_SPIN_RESULT_POPUP] = &result;
    CoinShowers(engine, machine);
    // The banners' amount, on a plate under the ribbon, in front of the coins.
    for (std::size_t k = MEGA_WIN_POPUP; k <= NICE_WIN_POPUP; ++k) {
        const std::string name = "popups" + std::to_string(k) + "Amount";
        platform::SceneObject& plate =
            AddPicture(engine, machine.popups[k], name + "Plate", "Common/UI/label_box_wide",
                       kCoinOrder + 1, kBannerAmountAt);
        machine.popupAmounts[k] =
            AddText(engine, &plate, name, {}, kCoinOrder + 2, {}, kBannerAmountSize).label();
        machine.popupAmounts[k]->color = kBannerAmountColour;
    }
}

void BuildOverlays(platform::Engine& engine, GameSceneParts& parts) {
    GuiManager& gui = *parts.gui;
    ProgressBar& progress = *parts.progress;

    // The level-up message and the layer behind it that a touch dismisses.
    ProgressBar* bar = &progress;
    progress.transperentBg = &AddScreenCover(engine, nullptr, "transperentBg", kLevelUpOrder - 1,
                                             [bar] { bar->HideText(); });
    progress.transperentBg->SetActive(false);
    platform::SceneObject& levelUp =
        Popup(engine, "ProgressText", "Common/Popups/level_up", kLevelUpOrder);
    platform::TextLabel& levelText = levelUp.AddLabel();
    levelText.sortingOrder = kLevelUpOrder + 1;
    levelText.fontSize = kMessageTextSize;
    levelText.maxWidth = Units(660 - 80);
    // The message waits for the player; its button says how to go on (a touch anywhere still
    // does).
    Continue(engine, levelUp, "ProgressTextContinue", kLevelUpOrder, kLevelUpButtonY,
             [bar] { bar->HideText(); });
    progress.ProgressText = &levelUp;

    // The bonus-win popup; its button hands the spin back to the machine.
    platform::SceneObject& winPopUp =
        Popup(engine, "winPopUp", "Common/Popups/bonus_win", kBonusWinPopupOrder);
    AddScreenCover(engine, &winPopUp, "winPopUpCover", kBonusWinPopupOrder - 1);
    Message(engine, winPopUp, "txtMessage", kBonusWinPopupOrder, 660);
    // The banner of the win's band, under the message; shown for a win in a band only.
    platform::SceneObject& band =
        AddPicture(engine, &winPopUp, "winPopUpBand", kPopupPictures[MEGA_WIN_POPUP],
                   kBonusWinPopupOrder + 1, kBonusBandAt);
    band.localScale = platform::Vector3::uniform(kBonusBandScale);
    band.SetActive(false);
    gui.winPopUpBand = &band;
    for (const char* picture : kPopupPictures) {
        gui.bandPictures.push_back(engine.resources().LoadSprite(picture));
    }
    gui.winPopUpCoins = SideCoinShowers(engine, winPopUp, "winPopUpCoins", kBonusWinPopupOrder);
    // The biggest band doubles the rain, beside the words as ever.
    gui.winPopUpTopCoins =
        SideCoinShowers(engine, winPopUp, "winPopUpTopCoins", kBonusWinPopupOrder);
    GuiManager* g = &gui;
    Continue(engine, winPopUp, "hideBounsPopup", kBonusWinPopupOrder, -2.3f,
             [g] { g->hideBounsPopup(); });
    // The back key goes on from the bonus game's win as its button does.
    winPopUp.GetComponent<PopupKeys>()->onBack = [g] { g->hideBounsPopup(); };
    gui.winPopUp = &winPopUp;

    // The list of line buttons the controls can generate; kept out of sight.
    platform::SceneObject& list = engine.CreateObject("scrollArea");
    gui.scrollArea = &list.AddScrollArea();
    gui.highScoreListAnchor = &engine.CreateObject("highScoreListAnchor", &list);
    list.SetActive(false);
    gui.lineButton = {"lineButton", [&engine, g](platform::SceneObject& button) {
                          button.AddSprite(engine.resources().LoadSprite("Common/UI/label_box"),
                                           kControlOrder);
                          button.AddCollider({Units(200), Units(60), 1.0f});
                          button.AddButton([g] { g->OnLineButton(); });
                      }};

    BuildDoubleUpPanel(engine, parts);
    BuildGamePlays(engine, parts);
}

}  // namespace game::game_scene
