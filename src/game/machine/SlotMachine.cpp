// Screen set-up, the controls that frame every spin, and the overlays the machine opens.
#include "game/machine/SlotMachine.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/controls/GuiManager.h"
#include "game/controls/MenuController.h"
#include "game/machine/Reel.h"
#include "game/progression/ProgressBar.h"
#include "game/services/AdsManager.h"
#include "game/services/GoogleAnalytics.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/GameRecords.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefsStore.h"

namespace game {

// Lets code that knows only the MachineSurface interface reach the current machine, which OnEnable
// registers and OnDestroy withdraws.
MachineSurface* MachineSurface::Current() {
    return SlotMachine::instance;
}

namespace {

constexpr int kFramesPerSecond = 60;
constexpr float kFadedAlpha = 0.6f;

}  // namespace

// Every activation starts over: the strips are rebuilt and the popup, bonus and hand-back flags
// reset, so nothing from a spin cut short carries into the new session. IsGameSceneactive has to
// be set again here because OnDisable clears it.
void SlotMachine::OnEnable() {
    instance.Set(this);
    engine().time().targetFrameRate = kFramesPerSecond;
    InitVariables();
    SetShown(topCollider, false);
    ChangeTransformAccordingToTheme();
    displayLevelNumber();
    StartSpinWinBox();
    DisplayCredit();
    isBonusActive = false;
    isPopupAnimated = false;
    isPopupDisplayed = false;
    isDoubleUpActivated = false;
    isHandBackPending = false;
    IsGameSceneactive = true;
    animationtime = 3;
    // The balance band is recorded here only together with the screen view; a run without the
    // analytics component records it first when the controls are enabled after a spin.
    if (GoogleAnalytics* analytics = GoogleAnalytics::instance) {
        const int theme = GLOBAL::selectedTheme;
        if (theme >= 1 && theme <= CONSTANT::THEME_COUNT) {
            analytics->LogScreen("Theme " + std::to_string(theme));
        }
        const int band = calculateGoogleAnalyticsEvent();
        platform::LogLine("event Number " + std::to_string(band));
        GLOBAL::setChipsSlotEventNumber(band);
    }
}

void SlotMachine::OnDisable() {
    IsGameSceneactive = false;
    // The last spin's record may still wait for a change of the balance to go in with.
    GameRecords::Flush();
}

void SlotMachine::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void SlotMachine::Update() {
    // IsGameSceneactive alone is not enough, since it is already set again when a bonus game hands
    // back while the spin still has steps to finish.
    if (engine().input().backKeyDown && IsGameSceneactive && !isHandBackPending) {
        platform::LogLine("In Slot Update");
        if (GuiManager::instance != nullptr) {
            GuiManager::instance->OnBack();
        }
    }
}

// Gives null for an index outside the reels, an unfilled entry or an object without a Reel, so
// callers must check the result.
Reel* SlotMachine::ReelAt(int index) const {
    if (index < 0 || index >= CONSTANT::REEL_COUNT) {
        return nullptr;
    }
    platform::SceneObject* object = allReel[static_cast<std::size_t>(index)];
    return object != nullptr ? object->GetComponent<Reel>() : nullptr;
}

void SlotMachine::InitVariables() {
    GLOBAL::CurrentWin = 0.0f;
    sameObjects.clear();
    speed = BASE_REEL_SPEED;
    for (int i = 0; i < CONSTANT::REEL_COUNT; ++i) {
        Reel* reel = ReelAt(i);
        if (reel == nullptr) {
            continue;
        }
        // A second activation within the same scene must not stack a second strip on the reel.
        for (platform::SceneObject* symbol : reel->objectList) {
            engine().Destroy(*symbol);
        }
        // The list holds bare pointers to the symbols just destroyed, and the draws for the new
        // strip search it for special kinds, so it must be empty before InitializeObjects runs.
        reel->objectList.clear();
        // The five reels get 0.7, 0.75, 0.8, 0.85 and 0.9. Speed and number come before
        // InitializeObjects, which copies the speed into each symbol and draws kinds by reel
        // number.
        reel->reelSpeed = static_cast<float>(i) * REEL_SPEED_STEP + BASE_REEL_SPEED;
        reel->currentReelNumber = i + 1;
        reel->InitializeObjects();
    }
}

void SlotMachine::ChangeTransformAccordingToTheme() {
    platform::Resources& resources = engine().resources();
    // Keeps the sprite's name and changes only the folder, so each theme needs pictures under the
    // same names. For theme 2, a background comes from "Theme2/" and a menu button from
    // "Theme2/Buttons/". A renderer whose sprite has no name ends up without a sprite.
    auto reskin = [&resources](platform::SpriteRenderer* renderer, const std::string& folder) {
        if (renderer == nullptr) {
            return;
        }
        const std::string name = renderer->spriteName();
        renderer->sprite = name.empty() ? nullptr : resources.LoadSprite(folder + name);
    };
    imgPath = "Theme" + std::to_string(GLOBAL::selectedTheme) + "/";
    reskin(gameObject().sprite(), imgPath);
    if (buttomBG != nullptr) {
        reskin(buttomBG->sprite(), imgPath);
    }
    imgPath = "Theme" + std::to_string(GLOBAL::selectedTheme) + "/" + "Buttons/";
    for (platform::SpriteRenderer* renderer : MenuSpriteList) {
        reskin(renderer, imgPath);
    }
}

void SlotMachine::displayLevelNumber() {
    const int level = GLOBAL::getLevelNumber();
    // The request goes out on each call at an even level, so activating the screen again at level
    // 4 asks again, while level 5 never does.
    if (level % 2 == 0) {
        AdsManager::ShowConditionalInterstitial();
    }
    if (txtLevelNumber != nullptr) {
        txtLevelNumber->text = "Level : " + std::to_string(level);
    }
}

// Lower bounds are inclusive: 99,999 gives band 1 and 100,000 gives band 2. Band 0 covers what
// lies outside the five bands, a negative balance or one of 500,000,000 and more.
int SlotMachine::calculateGoogleAnalyticsEvent() const {
    const std::int64_t balance = GLOBAL::totalCredit;
    if (balance < 0) {
        return 0;
    }
    if (balance < 100'000) {
        return 1;
    }
    if (balance < 1'000'000) {
        return 2;
    }
    if (balance < 10'000'000) {
        return 3;
    }
    if (balance < 100'000'000) {
        return 4;
    }
    if (balance < 500'000'000) {
        return 5;
    }
    return 0;
}

void SlotMachine::SetShown(platform::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Collider and sprite are handled separately, so a control that has only one of them still gets
// that half: no touches, or the faded look.
void SlotMachine::SetControlTouchable(platform::SceneObject* control, bool touchable) {
    if (control == nullptr) {
        return;
    }
    if (platform::BoxCollider* collider = control->collider()) {
        collider->enabled = touchable;
    }
    if (platform::SpriteRenderer* renderer = control->sprite()) {
        renderer->color = platform::Color::white(touchable ? 1.0f : kFadedAlpha);
    }
}

// Returns the screen to the player after a spin: controls touchable, back key accepted, free-spin
// text cleared. Clearing isHandBackPending here marks the end of a spin that went through a bonus
// or double-up game.
void SlotMachine::enableSpinBtn() {
    const int band = calculateGoogleAnalyticsEvent();
    // Written only when the balance has moved to another band, so spins within one band store
    // nothing.
    if (band != GLOBAL::getChipsSlotEventNumber()) {
        GLOBAL::setChipsSlotEventNumber(band);
    }
    // Offered only after a win, and not while isDoubleUpActivated is set.
    if (GLOBAL::CurrentWin > 0.0f && !isDoubleUpActivated) {
        SetShown(DoubleUpBtn, true);
    }
    if (txtFreeSpin != nullptr) {
        txtFreeSpin->text.clear();
    }
    SetControlTouchable(SpinBtn, true);
    IsGameSceneactive = true;
    isHandBackPending = false;
    if (MenuController::insance != nullptr) {
        for (platform::SceneObject* button : MenuController::insance->menuButtons) {
            SetControlTouchable(button, true);
        }
    }
    if (ProgressBar::instance != nullptr) {
        ProgressBar::instance->CheckForFilledProgressBar();
    }
}

// The counterpart of enableSpinBtn for a spin under way. The pending hand-back can be dropped
// because IsGameSceneactive, now false, blocks the back key by itself.
void SlotMachine::disableSpinBtn() {
    SetControlTouchable(SpinBtn, false);
    IsGameSceneactive = false;
    isHandBackPending = false;
    if (MenuController::insance != nullptr) {
        for (platform::SceneObject* button : MenuController::insance->menuButtons) {
            SetControlTouchable(button, false);
        }
    }
}

// Opens the theme's bonus game and leaves the spin unfinished; PrformSpinOverActions must run
// afterwards to complete it.
void SlotMachine::displayGamePlay() {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayBonusGamePlaySound();
    }
    IsGameSceneactive = false;
    isHandBackPending = true;
    const int theme = GLOBAL::selectedTheme - 1;
    // Themes count from 1 and the table from 0: theme 2 reads entry 1, whose value is the index
    // into GamePlays. Both lookups are range-checked, and -1 or an empty panel entry leads to the
    // fallback below.
    const int index = theme >= 0 && theme < static_cast<int>(bonusGameOfTheme.size())
                          ? bonusGameOfTheme[static_cast<std::size_t>(theme)]
                          : -1;
    if (index >= 0 && index < static_cast<int>(GamePlays.size())) {
        if (platform::SceneObject* panel = GamePlays[static_cast<std::size_t>(index)]) {
            panel->SetActive(true);
            return;
        }
    }
    // Without a bonus game to hand back, the spin would never finish: go on as after one.
    platform::LogLine("No bonus game for theme " + std::to_string(GLOBAL::selectedTheme));
    // isHandBackPending stays set, so the back key remains ignored until the controls are enabled
    // or disabled again.
    IsGameSceneactive = true;
    PrformSpinOverActions();
}

void SlotMachine::OnInstruction() {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayButtonClickSound();
    }
    // Keeps the machine from acting on the back key while the instructions are open. Nothing in
    // this method sets the flag again, so closing the panel has to go along with restoring it.
    IsGameSceneactive = false;
    SetShown(instructionPanel, true);
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayInstructionSceneSound();
    }
}

}  // namespace game
