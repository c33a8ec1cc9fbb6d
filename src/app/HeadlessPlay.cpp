/*
 * Plays a run of spins with the automatic player on the headless backend and turns the outcome
 * into one printed line and an exit status. A recording, if there is one, must start before the
 * runtime, because the runtime is built on the recording's backend, clock and adverts. It is
 * finished only after the inner scope has destroyed the runtime.
 */
#include "app/HeadlessPlay.h"

#include <cstdio>
#include <string>

#include "game/autoplay/AutoPlayer.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "runtime/GameRuntime.h"
#include "runtime/SessionRecording.h"

namespace app {
namespace {

constexpr std::int64_t kProgressEvery = 1000;  // spins between progress lines

}  // namespace

int RunHeadlessPlay(const CommandLine& options, const std::filesystem::path& assets,
                    const platform::ServiceSet& services, const RecordingStarter& record) {
    platform::HeadlessBackend headless;
    runtime::SessionRecording* recording = nullptr;
    if (record && !record(headless, recording)) {
        return 1;
    }
    // A copy, so that swapping in the recording's clock and adverts leaves the caller's set alone.
    platform::ServiceSet set = services;
    if (recording != nullptr) {
        set.clock = &recording->clock();
        set.ads = recording->ads();
    }
    platform::Backend& backend = recording != nullptr ? recording->backend() : headless;
    game::AutoPlayer::Result result;
    {
        runtime::GameRuntime run(backend, set, {assets});
        if (recording != nullptr) {
            recording->Attach(*set.prefs, run.engine());
        }
        game::AutoPlayer::Options play;
        play.spins = options.autoSpins.value_or(0);
        play.lines = options.lines;
        play.bet = options.bet;
        play.theme = options.theme.value_or(1);
        // Short runs stay quiet: 1999 spins get no callback, while 2000 get one that prints at
        // multiples of 1000.
        if (play.spins >= 2 * kProgressEvery) {
            play.onSpin = [total = play.spins](std::int64_t spins) {
                if (spins % kProgressEvery == 0) {
                    std::fprintf(stderr, "slots: %lld of %lld spins played\n",
                                 static_cast<long long>(spins), static_cast<long long>(total));
                }
            };
        }
        result = game::AutoPlayer(run.engine(), play).Run();
    }
    if (recording != nullptr) {
        recording->Finish(*set.prefs);
    }
    // Running out of credit is not a failure; only Stopped gives status 1.
    const bool failed = result.outcome == game::AutoPlayer::Outcome::Stopped;
    std::fprintf(failed ? stderr : stdout, "slots: %s\n", result.message.c_str());
    return failed ? 1 : 0;
}

}  // namespace app
