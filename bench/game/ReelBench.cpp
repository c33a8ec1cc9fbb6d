// The reels' share of a frame: the draw of one symbol kind, one frame of five spinning reels on
// their own (symbols falling, leaving the window, replaced from the top with a themed picture
// looked up by path), and the same frame on the whole machine screen. Target for the frame of
// five spinning reels: under 20 us.
//
// Results: docs/performance.md.

#include <benchmark/benchmark.h>

#include <string>

#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/machine/SlotMachine.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/Scenes.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/SystemRandom.h"
#include "support/Harness.h"

namespace {

// The harness with the game's real generator, seeded.
class BenchHarness {
  public:
    BenchHarness() : random_(20261223) {
        platform::ServiceSet services = platform::Services::current();
        services.random = &random_;
        platform::Services::Install(services);
        game::GLOBAL::selectedTheme = 1;
    }
    testing_support::Harness h;

  private:
    platform::SystemRandom random_;
};

game::Reel& MakeReel(platform::Engine& engine, int index) {
    platform::SceneObject& object = engine.CreateObject("allReel" + std::to_string(index));
    object.localPosition = {-6.0f + 3.0f * static_cast<float>(index), 3.0f, 0.0f};
    auto& reel = object.AddComponent<game::Reel>();
    for (auto name : game::assets::SYMBOL_NAMES) {
        reel.reelObjects.push_back(
            {std::string(name), [&engine](platform::SceneObject& o) {
                 o.AddSprite(engine.resources().LoadSprite("Theme1/ReelObjects/" + o.name()), 2);
                 o.AddComponent<game::ReelObject>();
             }});
    }
    reel.reelSpeed = 0.7f + 0.05f * static_cast<float>(index);
    reel.currentReelNumber = index + 1;
    return reel;
}

void SetSpinning(game::Reel& reel, int index) {
    reel.isStop = false;
    reel.reelSpeed = 0.7f + 0.05f * static_cast<float>(index);
    reel.SpinReel();
}

void BM_SymbolDraw(benchmark::State& state) {
    BenchHarness bench;
    game::Reel& reel = MakeReel(bench.h.engine(), 1);
    reel.InitializeObjects();  // the draw compares against a full strip, as during a spin
    for (auto _ : state) {
        benchmark::DoNotOptimize(reel.getObjectNumberForReel());
    }
}
BENCHMARK(BM_SymbolDraw);

void BM_FiveSpinningReelsFrame(benchmark::State& state) {
    BenchHarness bench;
    std::vector<game::Reel*> reels;
    for (int i = 0; i < 5; ++i) {
        reels.push_back(&MakeReel(bench.h.engine(), i));
        reels.back()->InitializeObjects();
        SetSpinning(*reels.back(), i);
    }
    bench.h.Step();
    for (auto _ : state) {
        bench.h.engine().Step();
    }
}
BENCHMARK(BM_FiveSpinningReelsFrame)->Unit(benchmark::kMicrosecond);

void BM_MachineScreenFrameWhileSpinning(benchmark::State& state) {
    BenchHarness bench;
    bench.h.LoadScene(game::GAME_SCENE);
    bench.h.Step();
    for (int i = 0; i < 5; ++i) {
        SetSpinning(*game::SlotMachine::instance->ReelAt(i), i);
    }
    for (auto _ : state) {
        bench.h.engine().Step();
    }
}
BENCHMARK(BM_MachineScreenFrameWhileSpinning)->Unit(benchmark::kMicrosecond);

}  // namespace
