// One whole spin cycle of the machine screen, headless: from the spin press to the spin button
// touchable again, with everything the screen runs meanwhile (reels, routines, popups, count-up,
// paylines, level bar, the store's writes). The figure is simulated frames per second on one
// core; the target is at least 50,000, i.e. a cycle of about 300 frames in under 6 ms.
//
// Results: docs/performance.md.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/machine/MachinePlay.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/random/SystemRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace {

void BM_SpinCycle(benchmark::State& state) {
    testing_support::Harness h;
    // The game's real generator, seeded: the run is the same every time.
    platform::SystemRandom random(20261223);
    platform::ServiceSet services = platform::Services::current();
    services.random = &random;
    platform::Services::Install(services);

    game::GLOBAL::selectedTheme = 1;
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 1'000'000'000);
    h.LoadScene(game::GAME_SCENE);
    h.Step();
    game::GLOBAL::selectedLine = 20;

    std::int64_t frames = 0;
    std::int64_t cycles = 0;
    for (auto _ : state) {
        const int n = machine_testing::PlaySpinCycle(h.engine(), 60 * 120);
        if (n < 0) {
            state.SkipWithError("a spin cycle did not end");
            break;
        }
        frames += n;
        ++cycles;
        if (game::GLOBAL::totalCredit < 1'000'000) {
            game::GLOBAL::ChangeCredit(1'000'000'000 - game::GLOBAL::totalCredit,
                                       game::LedgerReason::Opening);
        }
    }
    state.counters["frames_per_cycle"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(cycles));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpinCycle)->Unit(benchmark::kMillisecond);

}  // namespace
