/*
 * Starts the recording of a live run and chooses the files it goes to. Trouble with a recording
 * asked for by --record gives null with `error` set, while trouble with the data folder alone is
 * logged. A null result with an empty `error` therefore means that the game plays on unrecorded.
 */
#include "app/SessionFiles.h"

#include <system_error>

#include "app/GameVersion.h"
#include "platform/log/Log.h"
#include "runtime/SessionRecording.h"

namespace app {

std::unique_ptr<runtime::SessionRecording> BeginRecording(
    const CommandLine& options, const std::filesystem::path& dataFolder,
    const platform::PrefsStore& store, const platform::Settings& settings,
    platform::Backend& realBackend, const platform::Clock& realClock,
    platform::AdvertisingSdk* realAds, platform::Log& log, std::uint64_t seed, std::string& error) {
    platform::RecordingStart start;
    start.gameVersion = kGameVersion;
    start.seed = seed;
    // The driver decides which fields are filled in. Lines and bet not given are stored as 0, and
    // a missing theme as 1, the same default that headless play uses.
    if (options.headless) {
        start.driver = platform::SessionDriver::AutomaticPlay;
        start.autoSpins = options.autoSpins.value_or(0);
        start.autoLines = options.lines.value_or(0);
        start.autoBet = options.bet.value_or(0);
        start.autoTheme = options.theme.value_or(1);
    } else {
        start.driver = platform::SessionDriver::Player;
        start.startScene = options.scene;
        start.startTheme = options.StartTheme();
    }
    const std::filesystem::path folder = dataFolder / SessionFiles::kFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::unique_ptr<runtime::SessionRecording> recording =
        runtime::SessionRecording::Begin(start, store, settings, realBackend, realClock, realAds,
                                         log, folder / ".store-copy", error);
    if (!recording) {
        if (options.record) {
            return nullptr;
        }
        log.Write("recording: this session is not recorded: " + error);
        // Emptied so that the caller can tell this null from a refused --record.
        error.clear();
        return nullptr;
    }
    // The last session moves aside first, so a --record FILE that names one of the data
    // folder's own recordings is written afresh and not moved away under its writer.
    const std::filesystem::path current = SessionFiles::Current(dataFolder);
    if (std::filesystem::exists(current, ec)) {
        // The rename replaces an older previous recording, so only one earlier session is kept.
        std::filesystem::rename(current, SessionFiles::Previous(dataFolder), ec);
        if (ec) {
            log.Write("recording: the last session's recording '" + current.string() +
                      "' could not be kept as the previous one (" + ec.message() + ")");
        }
    }
    if (options.record && !recording->AddFile(*options.record, error)) {
        return nullptr;
    }
    std::string folderError;
    // Compares the files on disk, not the spelling, so a relative path or a link to the current
    // recording counts as the same file. If the current one does not exist, the answer is false
    // and it is added below.
    if (options.record && std::filesystem::equivalent(*options.record, current, ec)) {
        return recording;  // the same file: written once
    }
    // Has its own error text, so a failure here leaves the caller's `error` untouched.
    if (!recording->AddFile(current, folderError)) {
        log.Write("recording: " + folderError + "; the session goes on unrecorded there");
    }
    return recording;
}

}  // namespace app
