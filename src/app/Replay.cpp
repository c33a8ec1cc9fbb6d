/*
 * Plays a recorded session again on a private copy of its saved game and reports whether the
 * results match. RunReplay works in a fixed order: read the recording, check its settings, make
 * and lock a folder, write the store there, inspect it read-only, then open it for play and run it
 * on a headless or SDL backend. Each failure on the way goes through Refuse, so status 2 means
 * that nothing was compared. The services are locals which the set holds by pointer, so they have
 * to stay alive until the run is over.
 */
#include "app/Replay.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameApp.h"
#include "app/GameVersion.h"
#include "game/scenes/AssetCatalog.h"
#include "game/state/BonusGameChoice.h"
#include "platform/Services.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/device/DataFolderLock.h"
#include "platform/device/DesktopDevice.h"
#include "platform/log/StderrFileLog.h"
#include "platform/random/SystemRandom.h"
#include "platform/replay/RecordingReader.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "runtime/SessionReplay.h"

namespace app {
namespace {

// Kept apart from 1, which means that the replay ran and something differed.
constexpr int kCannotReplay = 2;

int Refuse(const std::string& message) {
    std::fprintf(stderr, "slots: %s\n", message.c_str());
    return kCannotReplay;
}

// The replay's own folder; a temporary one goes again when the replay ends.
class ReplayFolder {
  public:
    // RunReplay declares the folder before the lock, the log and the store, so they are destroyed
    // first and this runs last. The error code keeps a failed removal from throwing out of the
    // destructor. A folder named by the user is left in place.
    ~ReplayFolder() {
        if (temporary_) {
            std::error_code ec;
            std::filesystem::remove_all(path_, ec);
        }
    }
    // Takes the folder asked for, creating it if needed, or makes a temporary one. `temporary_` is
    // set only once mkdtemp has succeeded, so the destructor never deletes a folder that was not
    // made here.
    bool Make(const std::optional<std::filesystem::path>& asked, std::string& error) {
        std::error_code ec;
        if (asked) {
            path_ = *asked;
            std::filesystem::create_directories(path_, ec);
            if (ec || !std::filesystem::is_directory(path_, ec)) {
                error = "cannot make the replay's folder '" + path_.string() + "'";
                return false;
            }
            // The recording's store is later written under this very name with truncation, so a
            // saved game already here would be lost.
            if (std::filesystem::exists(path_ / platform::PrefsStore::kFileName, ec)) {
                error = "'" + path_.string() +
                        "' holds a saved game already, which a replay would replace; give "
                        "--data-dir an empty or new folder";
                return false;
            }
            return true;
        }
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "slots-replay-XXXXXX");
        // mkdtemp replaces the X's in the buffer itself, so afterwards `pattern` holds the real
        // path.
        if (mkdtemp(pattern.data()) == nullptr) {
            error = "cannot make a temporary folder for the replay; give one with --data-dir DIR";
            return false;
        }
        path_ = pattern;
        temporary_ = true;
        return true;
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    bool temporary_ = false;
};

// Closing before the test flushes the buffered bytes, so a disk that fills up at the end still
// gives false. A file that could not be opened gives false too, because the stream stays in its
// failed state.
bool WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

// The recording's settings, held to the same rules as a settings file.
bool LoadSettings(const platform::RecordingStart& start, platform::Settings& settings,
                  std::string& error) {
    // Stops at the first key or value that is refused. Earlier entries have been set by then, so
    // the settings are not to be used after a false; RunReplay gives up in that case.
    for (const auto& [key, value] : start.settings) {
        const platform::Settings::Key* known = settings.Find(key);
        if (known == nullptr) {
            error = "its settings name '" + key + "', which this game does not know";
            return false;
        }
        if (const auto refusal = platform::Settings::Refusal(*known, value)) {
            error = "its setting '" + key + "' is refused: " + *refusal;
            return false;
        }
        settings.Set(key, value);
    }
    return true;
}

}  // namespace

// `options.replay` must hold a value, as it is dereferenced without a test.
int RunReplay(const CommandLine& options, const std::filesystem::path& assets) {
    std::string error;
    const std::optional<platform::Recording> recording =
        platform::RecordingReader::Read(*options.replay, error);
    if (!recording) {
        return Refuse(error);
    }
    const platform::RecordingStart& start = recording->start;
    const std::string name = "'" + options.replay->string() + "'";
    // Another version is no reason to refuse: the replay goes on, and the warning helps to read a
    // difference found later.
    if (start.gameVersion != kGameVersion) {
        std::fprintf(stderr,
                     "slots: %s was recorded by version %s of the game and is replayed by %s; "
                     "a difference may come from the versions alone\n",
                     name.c_str(), start.gameVersion.c_str(), kGameVersion);
    }
    platform::Settings settings(game::BONUS_GAME_SETTINGS);
    if (!LoadSettings(start, settings, error)) {
        return Refuse(name + " cannot be replayed: " + error);
    }
    ReplayFolder folder;
    if (!folder.Make(options.dataDir, error)) {
        return Refuse(error);
    }
    std::string lockWarning;
    // Taken before the log and the store are created in the folder, and held by this local until
    // the function returns.
    const std::unique_ptr<platform::DataFolderLock> lock =
        platform::DataFolderLock::Acquire(folder.path(), error, lockWarning);
    if (!lock) {
        return Refuse(error);
    }
    platform::StderrFileLog log(folder.path() / GameApp::kLogFile);
    const std::filesystem::path storeFile = folder.path() / platform::PrefsStore::kFileName;
    if (!WriteFile(storeFile, start.store)) {
        return Refuse("cannot write the recording's saved game into '" + folder.path().string() +
                      "'");
    }
    // Checked first: opening it to play would set a damaged copy aside and start afresh, and a
    // copy that carries SQL of its own would run it on the game's writes.
    {
        // The enclosing scope ends this read-only handle before the same file is opened for play.
        const std::unique_ptr<const platform::PrefsStore> copy =
            platform::PrefsStore::OpenToRead(storeFile, log, error);
        if (!copy) {
            return Refuse(name + " cannot be replayed: its copy of the saved game is unusable (" +
                          error + ")");
        }
        std::string extras;
        // Gathers all the names, separated by commas, so that the refusal lists every object and
        // not just the first.
        for (const std::string& object : copy->ForeignSchemaObjects()) {
            extras += (extras.empty() ? "" : ", ") + object;
        }
        if (!extras.empty()) {
            return Refuse(name +
                          " cannot be replayed: its copy of the saved game holds what this "
                          "game never makes (" +
                          extras + ")");
        }
    }
    std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::Open(storeFile, log, error);
    if (!store) {
        return Refuse(error);
    }
    // Starts from the recorded seed; a fresh one would make the spins differ from the session
    // being compared.
    platform::SystemRandom random(start.seed);
    platform::DesktopDevice device(folder.path(), log);
    namespace keys = platform::setting_keys;
    namespace values = platform::setting_values;
    // The system value leaves the device's own answer in force, yes forces reachable, and whatever
    // else is set forces unreachable.
    if (const std::string network = settings.Value(keys::NETWORK_REACHABLE);
        network != values::NETWORK_SYSTEM) {
        device.OverrideReachability(network == values::NETWORK_YES);
    }
    platform::ServiceSet set;
    set.prefs = store.get();
    set.random = &random;
    set.log = &log;
    set.device = &device;
    set.settings = &settings;

    runtime::SessionReplay::Verdict verdict;
    if (options.headless) {
        // Both front ends take the screen size from the recording, so the game starts at the size
        // it was recorded with.
        platform::HeadlessBackend frontEnd;
        frontEnd.screenWidth = start.screenWidth;
        frontEnd.screenHeight = start.screenHeight;
        verdict = runtime::SessionReplay::Run(*recording, frontEnd, set, assets);
    } else {
        // Only the windowed replay insists on the asset folder; the headless one passes the path
        // on unchecked.
        std::error_code ec;
        if (!std::filesystem::is_directory(assets, ec)) {
            return Refuse("the asset folder '" + assets.string() +
                          "' does not exist; build it, point --assets DIR at it, or replay "
                          "with --headless");
        }
        platform::SdlBackend::Options frontEnd;
        frontEnd.title = "Lucky Reels (replay)";
        frontEnd.width = start.screenWidth;
        frontEnd.height = start.screenHeight;
        frontEnd.minimumWidth = game::assets::SMALLEST_WINDOW_WIDTH;
        frontEnd.minimumHeight = game::assets::SMALLEST_WINDOW_HEIGHT;
        frontEnd.software = options.software;
        frontEnd.drawEverything = options.drawEverything;
        frontEnd.spritePixelsPerUnit = game::assets::PIXELS_PER_UNIT;
        frontEnd.device = &device;
        std::unique_ptr<platform::SdlBackend> backend =
            platform::SdlBackend::Create(frontEnd, error);
        if (!backend) {
            return Refuse(error);
        }
        verdict = runtime::SessionReplay::Run(*recording, *backend, set, assets);
    }
    // fputs adds no line break, so the report has to bring its own. A report of differences goes
    // to standard error.
    std::fputs(verdict.report.c_str(), verdict.agreed ? stdout : stderr);
    return verdict.agreed ? 0 : 1;
}

}  // namespace app
