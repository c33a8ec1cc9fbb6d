#pragma once

// The machine screen built by the real scene builder on the headless harness, with a reel rig
// and the timeline of a spin in frames (60 per second).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/controls/GuiManager.h"
#include "game/controls/MenuController.h"
#include "game/machine/LineManager.h"
#include "game/machine/SlotMachine.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/LinePattern.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"
#include "support/ReelRig.h"

namespace machine_testing {

using game::CONSTANT;
using game::GLOBAL;
using game::SlotMachine;
using testing_support::Harness;
using testing_support::ReelRig;
using testing_support::RiggedGrid;

// Frames after the spin press (the frame the spin starts in is frame 0).
inline constexpr int kReelStopFrames[5] = {60, 96, 138, 186, 240};  // 1.0, 1.6, 2.3, 3.1, 4.0 s
inline constexpr int kGridFrame = 305;  // 5.08 s: 4.0 + 0.9 x 1.2, rounded up to a whole frame
inline constexpr int kPopupHoldFrames = 180;
inline constexpr int kCountUpStepFrames = 3;

// Every visible cell a kind of its own reel: no payline ever has more than one match.
inline RiggedGrid Losing() {
    return RiggedGrid::Visible({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
}
// A payline rigged with `line`; every other visible cell gets a background kind. The five
// background kinds differ from each other and from every kind on the line, so no other payline
// can match more than what passes through the rigged cells.
inline RiggedGrid OnPayline(int pattern, std::array<int, 5> line) {
    std::array<int, 5> background{};
    int next = 0;
    for (int& kind : background) {
        while (std::find(line.begin(), line.end(), next) != line.end()) {
            ++next;
        }
        kind = next++;
    }
    RiggedGrid grid = RiggedGrid::Payline(pattern, line, 0);
    const auto& rows = game::LinePattern::allLinePattern[static_cast<std::size_t>(pattern)];
    for (std::size_t reel = 0; reel < 5; ++reel) {
        for (std::size_t row = 0; row < 3; ++row) {
            if (static_cast<int>(row) != rows[reel]) {
                grid.cells[row][reel] = background[reel];
            }
        }
    }
    return grid;
}

class MachineFixture : public ::testing::Test {
  protected:
    static constexpr std::uint64_t kSeed = 20241223;

    std::unique_ptr<Harness> h;
    ReelRig* rig = nullptr;
    unsigned long long spinFrame = 0;

    void SetUp() override { Open(); }

    // Builds the machine screen for `theme` with `balance` in the store; `beforeLoad` may set
    // up the services and the store first.
    void Open(int theme = 1, std::int64_t balance = 100000, std::uint64_t seed = kSeed,
              const std::function<void(Harness&)>& beforeLoad = {}, Harness::Options options = {}) {
        rig = nullptr;
        h.reset();
        h = std::make_unique<Harness>(options);
        h->random().EnableFallback(seed);
        h->prefs().SetInt(CONSTANT::GAME_MONEY_STRING, static_cast<int>(balance));
        GLOBAL::selectedTheme = theme;
        if (beforeLoad) {
            beforeLoad(*h);
        }
        h->LoadScene(game::GAME_SCENE);
        rig = &ReelRig::Attach(h->engine());
        h->Step();  // first frame: the components' first run (instances, lines and bet)
    }

    SlotMachine& machine() { return *SlotMachine::instance; }
    game::LineManager& lines() { return *game::LineManager::instance; }
    platform::Engine& engine() { return h->engine(); }
    unsigned long long frame() { return h->engine().time().frameCount; }

    void Bet(int lineCount, int bet) {
        GLOBAL::selectedLine = lineCount;
        GLOBAL::selectedbet = bet;
    }
    std::int64_t Stored() { return h->prefs().GetInt(CONSTANT::GAME_MONEY_STRING); }
    bool SpinTouchable() { return machine().SpinBtn->collider()->enabled; }

    // Presses the spin button; the spin starts in the frame this runs.
    void PressSpin(const RiggedGrid* grid = nullptr) {
        if (grid != nullptr) {
            rig->Queue(*grid);
        }
        spinFrame = frame();
        ASSERT_TRUE(h->Touch("SpinBtn")) << "the spin button could not be touched";
    }
    void PressSpin(const RiggedGrid& grid) { PressSpin(&grid); }

    // Runs frames until frame `spinFrame + n` has run.
    void RunToFrame(unsigned long long n) {
        while (frame() <= spinFrame + n) {
            h->Step();
        }
    }
    // Spins with the rigged grid and runs until the grid has been read and evaluated.
    void SpinAndEvaluate(const RiggedGrid& grid) {
        PressSpin(grid);
        RunToFrame(kGridFrame);
    }

    // Runs frames until `done` holds; returns the frames run, or fails after `seconds`.
    int RunUntil(const std::function<bool()>& done, double seconds = 60.0) {
        const int limit = static_cast<int>(std::lround(seconds * 60.0));
        for (int n = 0; n < limit; ++n) {
            if (done()) {
                return n;
            }
            h->Step();
        }
        ADD_FAILURE() << "nothing happened within " << seconds << " s";
        return limit;
    }
    bool SpinStarting() { return machine().IsRoutineRunning("WaitForStopSlot"); }
    // Frames until the next spin starts (its first frame included).
    int FramesToNextSpin(double seconds = 30.0) {
        const int n = RunUntil([this] { return SpinStarting(); }, seconds);
        spinFrame = frame() - 1;
        return n;
    }
    bool PopupShown(int index) { return h->IsActive("popups" + std::to_string(index)); }
    int ShownPopup() {
        for (int k = 0; k < game::MACHINE_POPUP_COUNT; ++k) {
            if (PopupShown(k)) {
                return k;
            }
        }
        return -1;
    }
};

}  // namespace machine_testing
