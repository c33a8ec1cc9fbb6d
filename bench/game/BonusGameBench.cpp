// One whole bonus game headless, from the frame its panel opens to the machine's spin button
// touchable again: the game played by automatic play's fixed choices (the first card, the first
// closed eggs,
// always even, higher from a low middle number), its hand-back, the total-win popup closed and
// the machine's after-spin steps. The spin that opens the game is run untimed. The figure is
// simulated frames per second on one core; the target is at least 50,000.
//
// Results: docs/performance.md.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/machine/SlotMachine.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/random/SystemRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"
#include "support/ReelRig.h"

namespace {

using game::GLOBAL;
using game::SlotMachine;

bool AnyPanelOpen() {
    for (platform::SceneObject* panel : SlotMachine::instance->GamePlays) {
        if (panel != nullptr && panel->activeInHierarchy()) {
            return true;
        }
    }
    return false;
}

// theme and settings value of the game: 1 pick-the-card, 2 egg pick, 1 with odd-or-even, 3
// number spin.
void BonusGame(benchmark::State& state, int theme, const char* game) {
    testing_support::Harness h;
    platform::SystemRandom random(20261224);
    platform::ServiceSet services = platform::Services::current();
    services.random = &random;
    platform::Services::Install(services);
    h.settings().Set("bonus.theme" + std::to_string(theme), game);

    GLOBAL::selectedTheme = theme;
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 1'000'000'000);
    h.LoadScene(game::GAME_SCENE);
    testing_support::ReelRig& rig = testing_support::ReelRig::Attach(h.engine());
    h.Step();
    GLOBAL::selectedLine = 1;
    GLOBAL::selectedbet = 100;
    testing_support::RiggedGrid grid =
        testing_support::RiggedGrid::Visible({0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4});
    for (int reel = 0; reel < 3; ++reel) {
        grid.cells[1][static_cast<std::size_t>(reel)] = game::CONSTANT::BONUS;
    }

    std::int64_t frames = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.Queue(grid);
        SlotMachine::instance->SpinSlotMachine();
        for (int n = 0; n < 60 * 20 && !AnyPanelOpen(); ++n) {
            h.Step();
        }
        state.ResumeTiming();
        int n = 0;
        for (; n < 60 * 300 && !SlotMachine::instance->SpinBtn->collider()->enabled; ++n) {
            for (const auto& player : game::AutoPlayer::BonusGamePlayers()) {
                if (player(h.engine())) {
                    break;
                }
            }
            h.Step();
        }
        if (!SlotMachine::instance->SpinBtn->collider()->enabled) {
            state.SkipWithError("a bonus game did not end");
            break;
        }
        frames += n;
        ++games;
    }
    state.counters["frames_per_game"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(games));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_PickTheCardGame(benchmark::State& state) {
    BonusGame(state, 1, "pick_the_card");
}
void BM_EggPickGame(benchmark::State& state) {
    BonusGame(state, 2, "egg_pick");
}
void BM_OddOrEvenGame(benchmark::State& state) {
    BonusGame(state, 1, "odd_or_even");
}
void BM_NumberSpinGame(benchmark::State& state) {
    BonusGame(state, 3, "number_spin");
}
BENCHMARK(BM_PickTheCardGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EggPickGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OddOrEvenGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumberSpinGame)->Unit(benchmark::kMillisecond);

}  // namespace
