/*
 * Runs one whole session of the program from the parsed options and returns its exit status. Run
 * checks the assets, hands a replay or a bug report to its own function, then locks the data
 * folder and opens the log, the settings and the saved game in that order. The ledger and history
 * audits leave there; play goes on to gather the services in one set, may wrap them in a
 * recording, and runs without a window or in one. The services are borrowed as plain pointers to
 * locals of Run, so their order of declaration matters.
 */
#include "app/GameApp.h"

#include "app/BugReport.h"
#include "app/HeadlessPlay.h"
#include "app/HistoryReport.h"
#include "app/LedgerReport.h"
#include "app/OnlineServices.h"
#include "app/Replay.h"
#include "app/SessionFiles.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "game/scenes/AssetCatalog.h"
#include "game/scenes/AssetList.h"
#include "game/scenes/Scenes.h"
#include "game/state/BonusGameChoice.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/ads/DesktopAdvertisingSdk.h"
#include "platform/backends/sdl/ObjectCentre.h"
#include "platform/backends/sdl/OffscreenScreenshot.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/clock/SystemClock.h"
#include "platform/core/Engine.h"
#include "platform/device/DataFolder.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/DesktopDevice.h"
#include "platform/log/StderrFileLog.h"
#include "platform/random/SystemRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "runtime/GameRuntime.h"
#include "runtime/SessionRecording.h"

namespace app {
namespace {

// The result is the failing exit status, so callers can print and leave with a single `return
// Fail(...)`.
int Fail(const std::string& message) {
    std::fprintf(stderr, "slots: %s\n", message.c_str());
    return 1;
}

// Once the log is open a refusal belongs in it as well: the log is where a player who saw the
// window never open looks first.
int FailLogged(platform::Log& log, const std::string& message) {
    log.Write("slots: " + message);
    return 1;
}

// Prints where an object is in the window, once it has settled, for scripts that click it.
void PrintObjectPosition(platform::Engine& engine, platform::SdlBackend& backend,
                         const std::string& name) {
    // The casts drop the fraction, so a centre at 412.7 is printed as 412.
    if (const auto window = platform::ObjectWindowCentre(engine, backend, name)) {
        std::printf("object %s at window %d %d\n", name.c_str(), static_cast<int>(window->x),
                    static_cast<int>(window->y));
    } else {
        std::printf("object %s not found\n", name.c_str());
    }
    // Standard output into a pipe is normally held back in a buffer. Without the flush a script
    // waiting for this line might not see it until the game ends.
    std::fflush(stdout);
}

}  // namespace

GameApp::GameApp(CommandLine options, std::filesystem::path defaultAssets,
                 std::chrono::steady_clock::time_point programStart)
    : options_(std::move(options)),
      defaultAssets_(std::move(defaultAssets)),
      programStart_(programStart) {}

// Locals are destroyed in reverse order, so the folder lock, taken before the log and the store
// are opened, is let go only after both are gone. Keep anything that touches the folder declared
// below it.
int GameApp::Run() {
    const std::filesystem::path assets = options_.assets.value_or(defaultAssets_);
    std::error_code ec;
    // Automatic play, the ledger, the history and a bug report draw nothing: they need no
    // pictures.
    const bool windowless =
        options_.headless || options_.ledger || options_.history || options_.report;
    // With `ec` passed, a path that cannot be examined counts as missing and throws nothing. A
    // replay in a window is checked here as well; a headless one is not.
    if (!windowless && !std::filesystem::is_directory(assets, ec)) {
        return Fail("the asset folder '" + assets.string() +
                    "' does not exist; build the pictures and sounds first (cmake --build "
                    "<build folder> --target assets) or point --assets DIR at them");
    }
    // Checked now, so a wrong or half-built folder is one clear line instead of a game with holes.
    for (const std::string& file :
         windowless ? std::vector<std::string>{} : game::assets::RequiredAssetFiles()) {
        // Stops at the first missing file and names it. The windowless case loops over an empty
        // list.
        if (!std::filesystem::is_regular_file(assets / file, ec)) {
            return Fail("the asset folder '" + assets.string() + "' has no '" + file +
                        "'; build the pictures and sounds again (cmake --build <build folder> "
                        "--target assets) or point --assets DIR at a complete folder");
        }
    }

    // Leaves before this method resolves, locks or logs to the data folder.
    if (options_.replay) {
        return RunReplay(options_, assets);
    }
    std::string error;
    const auto dataFolder = platform::DataFolder::Resolve(options_.dataDir, error);
    if (!dataFolder) {
        return Fail(error);
    }
    // Needs the resolved folder but goes ahead of the lock and the log, so the log being packed is
    // not opened for writing here.
    if (options_.report) {
        return WriteBugReport(*dataFolder, options_, game::BONUS_GAME_SETTINGS);
    }
    // Taken before anything in the folder is touched, the log included.
    std::string lockWarning;
    const std::unique_ptr<platform::DataFolderLock> lock =
        platform::DataFolderLock::Acquire(*dataFolder, error, lockWarning);
    if (!lock) {
        return Fail(error);
    }
    platform::StderrFileLog log(*dataFolder / kLogFile);
    // A log that cannot be opened does not stop the game; the reason is written through the same
    // object and the run goes on.
    if (!log.openError().empty()) {
        log.Write(log.openError());
    }
    // The warning comes from taking the lock, when there was no log yet, so it is kept until now.
    if (!lockWarning.empty()) {
        log.Write(lockWarning);
    }

    platform::Settings settings(game::BONUS_GAME_SETTINGS);
    // A file named with --config is loaded as Required, the data folder's own as Optional, since a
    // player who names a file expects that one to be used.
    const bool settingsLoaded =
        options_.config
            ? settings.Load(*options_.config, platform::Settings::FileIs::Required, error)
            : settings.Load(*dataFolder / kSettingsFile, platform::Settings::FileIs::Optional,
                            error);
    if (!settingsLoaded) {
        return FailLogged(log, error);
    }

    if (options_.ledger || options_.history) {
        // Tested before opening, so that a wrong folder gets a message about --data-dir.
        if (!std::filesystem::exists(*dataFolder / platform::PrefsStore::kFileName, ec)) {
            return Fail("there is no saved game in '" + dataFolder->string() + "' (no " +
                        platform::PrefsStore::kFileName +
                        "); give the folder the game was played in with --data-dir DIR");
        }
        // An audit only looks: a damaged store is reported, not replaced.
        const std::unique_ptr<const platform::PrefsStore> saved = platform::PrefsStore::OpenToRead(
            *dataFolder / platform::PrefsStore::kFileName, log, error);
        if (!saved) {
            return Fail(error);
        }
        return options_.history
                   ? PrintHistory(*saved, options_.last.value_or(CommandLine::kDefaultHistoryLines))
                   : PrintLedger(*saved);
    }
    std::unique_ptr<platform::PrefsStore> store =
        platform::PrefsStore::Open(*dataFolder / platform::PrefsStore::kFileName, log, error);
    if (!store) {
        return Fail(error);
    }
    platform::SystemClock clock;
    platform::SystemRandom random =
        options_.seed ? platform::SystemRandom(*options_.seed) : platform::SystemRandom();
    // Logged for a fresh seed as well as a given one, which is what makes any run repeatable
    // afterwards.
    log.Write("random seed " + std::to_string(random.seed()) + " (repeat this run with --seed)");
    platform::DesktopDevice device(*dataFolder, log);
    // `online` owns the advert and web objects whose plain pointers go into the set below, so it
    // has to stay alive as long as the set is used.
    const OnlineServices online =
        OnlineServices::Start(settings, device, log, /*withScreen=*/!options_.headless);

    platform::ServiceSet set;
    set.prefs = store.get();
    set.clock = &clock;
    set.random = &random;
    set.log = &log;
    set.device = &device;
    set.settings = &settings;
    set.ads = online.adverts.get();
    set.http = online.http.get();
    std::unique_ptr<runtime::SessionRecording> recording;
    std::string recordError;
    // A screenshot is a picture of the game, not a session of play: it is not recorded.
    auto startRecording = [&](platform::Backend& real, runtime::SessionRecording*& made) {
        if (!options_.screenshot) {
            recording = BeginRecording(options_, *dataFolder, *store, settings, real, clock,
                                       set.ads, log, random.seed(), recordError);
        }
        made = recording.get();
        // Fail returns 1, so comparing it with 0 gives false: the reason is printed and the caller
        // is told to stop. Success is judged by the empty error text, because `made` is also null
        // when a screenshot run records nothing.
        return recordError.empty() || Fail(recordError) == 0;
    };
    // No backend exists yet on this path, so the function that starts the recording is passed
    // along and takes the backend as an argument.
    if (options_.headless) {
        return RunHeadlessPlay(options_, assets, set, startRecording);
    }

    platform::SdlBackend::Options frontEnd;
    frontEnd.width = options_.windowWidth;
    frontEnd.height = options_.windowHeight;
    frontEnd.minimumWidth = game::assets::SMALLEST_WINDOW_WIDTH;
    frontEnd.minimumHeight = game::assets::SMALLEST_WINDOW_HEIGHT;
    frontEnd.fullscreen = options_.fullscreen;
    frontEnd.software = options_.software;
    frontEnd.drawEverything = options_.drawEverything;
    frontEnd.fixedStep = options_.fixedStep;
    frontEnd.offscreen = options_.screenshot.has_value();
    frontEnd.spritePixelsPerUnit = game::assets::PIXELS_PER_UNIT;
    frontEnd.frameLog = options_.frameLog.value_or(std::filesystem::path{});
    frontEnd.device = &device;
    frontEnd.adverts = online.adverts.get();
    frontEnd.programStart = programStart_;
    std::unique_ptr<platform::SdlBackend> backend = platform::SdlBackend::Create(frontEnd, error);
    if (!backend) {
        return Fail(error);
    }

    runtime::SessionRecording* made = nullptr;
    if (!startRecording(*backend, made)) {
        return 1;
    }
    // The recording's clock and adverts must replace the real ones before the runtime is built
    // from the set, so that the game runs on what is being recorded.
    if (made != nullptr) {
        set.clock = &made->clock();
        set.ads = made->ads();
    }
    int status = 0;
    {
        runtime::GameRuntime run(recording ? recording->backend() : *backend, set, {assets});
        platform::Engine& engine = run.engine();
        // Attached before the scene is loaded, so the recording is in place when the scene starts.
        if (recording) {
            recording->Attach(*store, engine);
        }
        // The machine normally opens from the theme selection, which sets the theme first.
        if (options_.StartTheme() > 0) {
            game::GLOBAL::selectedTheme = options_.StartTheme();
        }
        if (!run.LoadScene(options_.scene)) {
            return Fail("the game has no scene named '" + options_.scene + "'");
        }

        if (options_.screenshot) {
            if (!platform::OffscreenScreenshot::Take(engine, *backend, options_.after,
                                                     *options_.screenshot, error)) {
                // Only the status is noted, so the frame log below still gets closed.
                status = Fail(error);
            }
        } else {
            // Side placements settle one second after a scene starts; report after that.
            constexpr unsigned long long kSettledFrame = 90;
            // The equality makes the report come on one frame only. At 60 frames a second frame 90
            // is 1.5 seconds in, half a second after the placements settle.
            run.RunUntilQuit([&] {
                if (options_.printObjectPosition && engine.time().frameCount == kSettledFrame) {
                    PrintObjectPosition(engine, *backend, *options_.printObjectPosition);
                }
            });
        }
    }
    // The inner block has ended, so the runtime is already destroyed when the recording is
    // finished with the store.
    if (recording) {
        recording->Finish(*store);
    }
    // A measurement with lines missing would mislead whoever reads it.
    if (!backend->CloseFrameLog(error) && status == 0) {
        status = Fail(error);
    }
    return status;
}

}  // namespace app
