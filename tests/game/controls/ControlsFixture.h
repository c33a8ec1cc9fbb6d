/*
 * Builds the sound, menu, GUI and level bar components one at a time, so that a test sets up just
 * the parts it needs. A test calls the Build functions it wants and then Open(), which activates
 * the root and runs one frame. Each Build function stores its component in a field of the fixture,
 * and tests and helpers reach the screen through those fields. Level and bar fill pass through the
 * preferences store of the harness, so a test can prepare or inspect what a screen loads and
 * saves.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/audio/SoundManager.h"
#include "game/controls/GuiManager.h"
#include "game/controls/MenuController.h"
#include "game/progression/ProgressBar.h"
#include "game/state/GLOBAL.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace controls_test {

// A small stand-in for the machine screen: the components under test on objects of their own,
// configured the way the scene builder does it, without the machine and its reels. Everything
// hangs under one root that stays inactive until Open(), so each component is created with its
// fields already set, as in a scene being built.
class ControlsFixture : public ::testing::Test {
  protected:
    // Stand-in scenes only: the screen is built piece by piece.
    testing_support::Harness h{testing_support::Harness::Options{.gameScenes = false}};
    // These pointers do not own anything: the engine creates the objects. Each of the component
    // pointers stays null until its Build function has run, so Fill(), for one, needs BuildBar()
    // first.
    platform::SceneObject* root = nullptr;
    game::SoundManager* sound = nullptr;
    game::MenuController* menu = nullptr;
    game::GuiManager* gui = nullptr;
    game::ProgressBar* bar = nullptr;

    void SetUp() override {
        root = &h.engine().CreateObject("Screen");
        root->SetActive(false);
        // The selected theme is static and outlives a fixture, so it is set anew for each test.
        game::GLOBAL::selectedTheme = 1;
    }

    // Without a parent the object goes under the root, so even an active child stays asleep until
    // Open().
    platform::SceneObject& Child(const std::string& name, platform::SceneObject* parent = nullptr,
                                 bool active = true) {
        platform::SceneObject& object = h.engine().CreateObject(name, parent ? parent : root);
        object.SetActive(active);
        return object;
    }

    // Gives the object a picture and a touch area but no handler; callers that need a click to do
    // something add the button themselves.
    static platform::SceneObject& WithButton(platform::SceneObject& object) {
        object.AddSprite();
        object.AddCollider({1.0f, 1.0f, 1.0f});
        return object;
    }

    void BuildSound() {
        platform::SceneObject& object = Child("SoundManager");
        sound = &object.AddComponent<game::SoundManager>();
        sound->ClickButton = &Child("click", &object).AddAudio("Sounds/click", false);
        // Pushed in theme order, so the music of theme 1 is at index 0.
        for (int theme = 1; theme <= 3; ++theme) {
            const std::string name = "music_game_" + std::to_string(theme);
            sound->gameplaySound.push_back(&Child(name, &object).AddAudio("Sounds/" + name, true));
        }
    }

    void BuildMenu() {
        platform::SceneObject& object = Child("MenuController");
        menu = &object.AddComponent<game::MenuController>();
        menu->lineText = &Child("txtLines", &object).AddLabel();
        menu->betText = &Child("txtBet", &object).AddLabel();
        menu->totalBetText = &Child("txtTotalBet", &object).AddLabel();
        // Created before the options below, which become its children and are therefore hidden
        // with it.
        menu->AutoSpinMenu = &Child("AutoSpinMenu", &object, false);
        for (int count : {5, 10, 20, 30, 50}) {
            menu->autoSpinOptions.push_back(
                &WithButton(Child("Auto" + std::to_string(count), menu->AutoSpinMenu)));
        }
        menu->StopBtn = &WithButton(Child("StopBtn", &object, false));
        menu->menuButtons.push_back(&WithButton(Child("BetPlus", &object)));
    }

    void BuildGui() {
        platform::SceneObject& object = Child("GuiManager");
        gui = &object.AddComponent<game::GuiManager>();
        gui->doubleUpPanel = &Child("DoubleUpPanel", &object, false);
        gui->doubleUpButton = &WithButton(Child("DoubleUpBtn", &object));
        gui->highScoreListAnchor = &Child("LineListAnchor", &object);
        // Off the origin on all three axes, so a test can tell that the line copies take their
        // place from the anchor.
        gui->highScoreListAnchor->localPosition = {2.0f, 3.0f, 0.5f};
        gui->scrollArea = &Child("LineList", &object).AddScrollArea();
        // The handler reads gui when a copy is clicked, not when it is built.
        gui->lineButton = {"LineButton", [this](platform::SceneObject& o) {
                               WithButton(o).AddButton([this] { gui->OnLineButton(); });
                           }};
        gui->winPopUp = &Child("BonusWinPopup", &object, false);
        Child("txtMessage", gui->winPopUp).AddLabel();
    }

    void BuildBar() {
        platform::SceneObject& object = Child("ProgressBar");
        bar = &object.AddComponent<game::ProgressBar>();
        bar->ProgressBg = &Child("ProgressFill", &object);
        bar->progressAnimation = &Child("ProgressGlow", &object);
        bar->ProgressText = &Child("LevelUpText", &object);
        bar->ProgressText->AddLabel();
        bar->transperentBg = &WithButton(Child("LevelUpLayer", &object, false));
        bar->transperentBg->sprite()->sortingOrder = 100;  // in front of everything
        bar->transperentBg->AddButton([this] { bar->HideText(); });
    }

    // Creates the components (Awake, OnEnable) and runs the frame in which they start.
    void Open() {
        root->SetActive(true);
        h.Step();
    }

    void SetLevel(int level) { h.prefs().SetInt("GameLevelForSlot", level); }
    int Level() { return game::GLOBAL::getLevelNumber(); }
    float Fill() const { return bar->ProgressBg->localScale.x; }
    // Gives -1 when no fill was ever stored, which an empty bar's 0 could not be told from.
    float StoredFill() { return h.prefs().GetFloat("CurrentDiamondScale", -1.0f); }
};

}  // namespace controls_test
