#include "SimJob.h"

#include <memory>

#include "RecentLog.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/machine/SlotMachine.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/clock/SystemClock.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/DesktopDevice.h"
#include "platform/random/SystemRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "runtime/GameRuntime.h"

namespace sim {

JobResult RunJob(const JobOrder& order, const std::function<void(std::int64_t)>& onSpin) {
    JobResult result;
    std::error_code ec;
    std::filesystem::create_directories(order.dataDir, ec);
    std::string error;
    std::string warning;
    const std::unique_ptr<platform::DataFolderLock> lock =
        platform::DataFolderLock::Acquire(order.dataDir, error, warning);
    if (!lock) {
        result.message = error;
        return result;
    }
    RecentLog log(order.dataDir / "slots-sim.log");
    if (!warning.empty()) {
        log.Write(warning);
    }
    std::unique_ptr<platform::PrefsStore> store =
        platform::PrefsStore::Open(order.dataDir / platform::PrefsStore::kFileName, log, error);
    if (!store) {
        result.message = error;
        return result;
    }
    platform::Settings settings;
    platform::SystemClock clock;
    platform::SystemRandom random(order.seed);
    platform::DesktopDevice device(order.dataDir, log);
    platform::ServiceSet set;
    set.prefs = store.get();
    set.clock = &clock;
    set.random = &random;
    set.log = &log;
    set.device = &device;
    set.settings = &settings;
    // The balance's change is read once the run is over, after the engine's teardown.
    std::int64_t before = 0;
    game::AutoPlayer::Result play;
    {
        platform::HeadlessBackend backend;
        runtime::GameRuntime run(backend, set, {.assets = order.assets, .skipVisualEffects = true});

        // A store the game has never opened is staked the way a store from before the ledger
        // would be found (the game books what it finds as the opening balance), for a player who
        // has just reached the theme's level.
        if (store->LedgerEntries(1).empty()) {
            if (!game::GLOBAL::WriteStoredBalance(STAKE)) {
                result.message = "the store did not take the stake";
                return result;
            }
            const int opensAt =
                game::CONSTANT::THEME_PRICES[static_cast<std::size_t>(order.theme - 1)];
            if (game::GLOBAL::getLevelNumber() < opensAt) {
                game::GLOBAL::setLevelNumber(opensAt);
            }
        }
        before = game::GLOBAL::ReadStoredBalance(*store, 0);

        game::AutoPlayer::Options options;
        options.spins = order.spins;
        options.lines = order.lines;
        options.bet = order.bet;
        options.theme = order.theme;
        // Each spin's tally is complete once the next one starts; the last is read at the end.
        options.onSpin = [&](std::int64_t spins) {
            const game::SlotMachine* machine = game::SlotMachine::instance;
            if (machine != nullptr && machine->spinsStarted > 1) {
                result.counts.Add(machine->lastSpinTally, order.lines);
            }
            onSpin(spins);
        };
        play = game::AutoPlayer(run.engine(), options).Run();
        if (const game::SlotMachine* machine = game::SlotMachine::instance;
            machine != nullptr && machine->spinsStarted > 0) {
            result.counts.Add(machine->spinTally, order.lines);
        }
    }
    result.counts.balanceChange =
        static_cast<double>(game::GLOBAL::ReadStoredBalance(*store, 0) - before);
    result.played = play.outcome == game::AutoPlayer::Outcome::Done;
    result.message = play.message;
    return result;
}

}  // namespace sim
