// What recording a session costs: automatic play headless, the same seeded spins unrecorded and
// recorded (every frame noted, the state hash every 60 frames and after each input, the file
// written and flushed as it goes), and what one state hash costs on its own. The counters give
// the recording's size per minute of play (at 60 frames a second) and per frame.
//
// Results: docs/performance.md.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "game/state/BonusGameChoice.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/clock/SettableClock.h"
#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/SystemRandom.h"
#include "platform/replay/RecordingReader.h"
#include "platform/replay/RecordingWriter.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "runtime/GameRuntime.h"
#include "runtime/GameStateHash.h"
#include "runtime/SessionRecording.h"
#include "support/TempDir.h"

namespace {

constexpr std::uint64_t kSeed = 20261225;
constexpr std::int64_t kSpins = 30;

struct Played {
    std::int64_t frames = 0;
    std::uintmax_t bytes = 0;
    std::uintmax_t storeBytes = 0;  // the opening, with the store's copy
};

// One session of automatic play on a fresh store; recorded when `record`.
Played Play(bool record, benchmark::State& state) {
    state.PauseTiming();
    testing_support::TempDir dir;
    platform::CapturedLog log;
    std::string error;
    auto store = platform::PrefsStore::Open(dir.path() / "prefs.sqlite3", log, error);
    platform::SettableClock clock;
    platform::SystemRandom random(kSeed);
    platform::FakeDevice device;
    platform::Settings settings(game::BONUS_GAME_SETTINGS);
    platform::HeadlessBackend headless;
    platform::ServiceSet set;
    set.prefs = store.get();
    set.clock = &clock;
    set.random = &random;
    set.log = &log;
    set.device = &device;
    set.settings = &settings;
    state.ResumeTiming();

    std::unique_ptr<runtime::SessionRecording> recording;
    if (record) {
        platform::RecordingStart start;
        start.seed = kSeed;
        start.driver = platform::SessionDriver::AutomaticPlay;
        start.autoSpins = kSpins;
        recording = runtime::SessionRecording::Begin(start, *store, settings, headless, clock,
                                                     nullptr, log, dir.path() / "copy", error);
        if (!recording || !recording->AddFile(dir.path() / "session.replay", error)) {
            state.SkipWithError(error.c_str());
            return {};
        }
        set.clock = &recording->clock();
    }
    Played played;
    {
        runtime::GameRuntime run(recording ? recording->backend() : headless, set,
                                 {dir.path() / "no-pictures"});
        if (recording) {
            recording->Attach(*store, run.engine());
        }
        game::AutoPlayer::Options play;
        play.spins = kSpins;
        played.frames = game::AutoPlayer(run.engine(), play).Run().frames;
    }
    if (recording) {
        recording->Finish(*store);
        played.bytes = std::filesystem::file_size(dir.path() / "session.replay");
        // The opening (with the store's copy) is a one-off; the frames grow with play.
        if (const auto read =
                platform::RecordingReader::Read(dir.path() / "session.replay", error)) {
            platform::Recording opening;
            opening.start = read->start;
            played.storeBytes = platform::RecordingWriter::Encode(opening).size();
        }
    }
    state.PauseTiming();
    return played;
}

void BM_AutomaticPlay(benchmark::State& state) {
    const bool record = state.range(0) == 1;
    Played last;
    std::int64_t frames = 0;
    for (auto _ : state) {
        last = Play(record, state);
        frames += last.frames;
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(last.frames));
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (record) {
        state.counters["bytes_per_minute"] =
            benchmark::Counter(static_cast<double>(last.bytes - last.storeBytes) * 3600.0 /
                               static_cast<double>(last.frames));
        state.counters["opening_bytes"] = benchmark::Counter(static_cast<double>(last.storeBytes));
        state.counters["bytes_per_frame"] = benchmark::Counter(
            static_cast<double>(last.bytes - last.storeBytes) / static_cast<double>(last.frames));
    }
}
BENCHMARK(BM_AutomaticPlay)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One state hash on the machine screen's store after a few spins.
void BM_StateHash(benchmark::State& state) {
    testing_support::TempDir dir;
    platform::CapturedLog log;
    std::string error;
    auto store = platform::PrefsStore::Open(dir.path() / "prefs.sqlite3", log, error);
    platform::SettableClock clock;
    platform::SystemRandom random(kSeed);
    platform::FakeDevice device;
    platform::Settings settings(game::BONUS_GAME_SETTINGS);
    platform::HeadlessBackend headless;
    platform::ServiceSet set{store.get(), &clock, &random, &log, &device, &settings};
    runtime::GameRuntime run(headless, set, {dir.path() / "no-pictures"});
    game::AutoPlayer::Options play;
    play.spins = 5;
    game::AutoPlayer(run.engine(), play).Run();
    runtime::GameStateHash hash(*store, run.engine());
    for (auto _ : state) {
        benchmark::DoNotOptimize(hash.Next());
    }
}
BENCHMARK(BM_StateHash)->Unit(benchmark::kMicrosecond);

}  // namespace
