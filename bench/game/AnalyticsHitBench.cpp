// What an analytics hit costs a frame when the service never answers: the machine screen at
// rest headless, frame by frame, without analytics, with the opening hit hanging on a loopback
// server that takes the connection and never replies, and with a new hit handed over in every
// frame measured (the queue full, its oldest dropped each time). Wall time, since the client's
// worker thread runs beside the frames.
//
// Results: docs/performance.md.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string_view>

#include "game/scenes/Scenes.h"
#include "game/services/GoogleAnalytics.h"
#include "game/state/GLOBAL.h"
#include "platform/device/FakeDevice.h"
#include "platform/log/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/settings/Settings.h"
#include "support/Harness.h"
#include "support/LoopbackHttpServer.h"

namespace {

// The client's dropped-hit lines, counted and thrown away.
class CountingLog : public platform::Log {
  public:
    void Write(std::string_view) override { ++lines; }
    std::atomic<long> lines{0};
};

enum Mode { kNoAnalytics = 0, kHitHanging = 1, kHitEveryFrame = 2 };

void BM_MachineFrame(benchmark::State& state) {
    const auto mode = static_cast<Mode>(state.range(0));
    testing_support::LoopbackHttpServer server(testing_support::LoopbackHttpServer::Answer::Never);
    CountingLog clientLog;
    const platform::FakeDevice network;
    auto http = std::make_unique<platform::CurlHttpClient>(
        clientLog, network,
        platform::CurlHttpClient::Options{.totalTimeout = std::chrono::hours(1)});
    testing_support::Harness h;
    if (mode != kNoAnalytics) {
        h.UseHttp(http.get());
        h.settings().Set("analytics.endpoint", server.baseAddress());
    }
    h.random().EnableFallback(7);
    game::GLOBAL::selectedTheme = 1;
    h.LoadScene(game::GAME_SCENE);
    h.Step(60);
    if (mode != kNoAnalytics && server.connections() == 0) {
        // The opening hit must be under way, or the figure says nothing.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.connections() == 0 && std::chrono::steady_clock::now() < end) {
        }
        if (server.connections() == 0) {
            state.SkipWithError("the opening hit never reached the server");
            return;
        }
    }
    game::GoogleAnalytics* analytics = game::GoogleAnalytics::instance;
    for (auto _ : state) {
        if (mode == kHitEveryFrame) {
            analytics->LogScreen("Theme 1");
        }
        h.engine().Step();
    }
    state.counters["dropped_hits"] = static_cast<double>(http->dropped());
    h.UseHttp(nullptr);
    http.reset();  // abandons the hanging request at once
}
BENCHMARK(BM_MachineFrame)
    ->ArgName("analytics")
    ->Arg(kNoAnalytics)
    ->Arg(kHitHanging)
    ->Arg(kHitEveryFrame)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
