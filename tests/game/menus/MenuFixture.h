#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/menus/MenuManager.h"
#include "game/progression/BonusManager.h"
#include "game/scenes/InstructionPanel.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/MessagePopup.h"
#include "platform/clock/EncodedInstant.h"
#include "platform/clock/SettableClock.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace menu_test {

// One frame of game time on the clock, to the nearest tick.
inline constexpr platform::TimeSpan kFrame = platform::TimeSpan::FromTicks(166'667);

// The main menu, and a small stand-in for the machine screen with the two overlays that belong
// to it here: the instruction panel and the message popup.
inline void RegisterMenuScenes(platform::Engine& engine) {
    engine.scenes().Register("MainMenu", game::BuildMainMenuScene);
    engine.scenes().Register("GameScene", [](platform::Engine& e) {
        e.CreateObject("StandInMachine");
        game::BuildInstructionPanel(e);
        game::BuildMessagePopup(e);
    });
}

// Loads the main menu of `h` and runs its first frame (the frame its components start in).
inline void OpenMenu(testing_support::Harness& h) {
    h.LoadScene("MainMenu");
    h.Step();
}

class MenuFixture : public ::testing::Test {
  protected:
    testing_support::Harness h{testing_support::Harness::Options{.gameScenes = false}};

    void SetUp() override { RegisterMenuScenes(h.engine()); }

    platform::PrefsStore& prefs() { return h.prefs(); }
    platform::DateTime now() { return h.clock().Now(); }
    void StorePeriodStart(const std::string& key, platform::DateTime instant) {
        prefs().SetString(key, platform::EncodeLocalInstant(instant));
    }
    std::string Encoded(platform::DateTime instant) {
        return platform::EncodeLocalInstant(instant);
    }

    void OpenMenu() { menu_test::OpenMenu(h); }

    // Frames in which the clock follows the game time, as on a device.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            h.clock().Advance(kFrame);
            h.Step();
        }
    }
    void RunSeconds(double seconds) { Run(static_cast<int>(seconds * 60.0 + 0.5)); }

    int AnimationState(const std::string& half) {
        return h.Object(half).animation()->GetInteger("State");
    }
};

}  // namespace menu_test
