/*
 * Gathers the version, log, settings, saved game and session recordings from the data folder into
 * one tar file in the report folder. A piece that cannot be read becomes a line in README.txt and
 * the work goes on; only a report folder that cannot be made or a tar that cannot be written ends
 * with exit code 1. The pieces pass one after another through one shared buffer, and README.txt is
 * added last because its text grows along the way.
 */
#include "app/BugReport.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "app/GameApp.h"
#include "app/GameVersion.h"
#include "app/SessionFiles.h"
#include "app/TarArchive.h"
#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"
#include "runtime/SessionRecording.h"

namespace app {
namespace {

// False for a missing file or a folder, with bytes left as they were, so a caller uses them only
// after true. An empty file counts as read.
bool ReadWhole(const std::filesystem::path& file, std::string& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Local time with the largest unit first, so names sort by it; 15 characters and the terminator
// fit the buffer.
std::string Stamp(std::time_t now) {
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

}  // namespace

int WriteBugReport(const std::filesystem::path& dataFolder, const CommandLine& options,
                   std::span<const platform::Settings::Key> gameKeys) {
    auto fail = [](const std::string& message) {
        std::fprintf(stderr, "slots: %s\n", message.c_str());
        return 1;
    };
    // The caller must have set options.report, since it is dereferenced unchecked.
    const std::filesystem::path& outFolder = *options.report;
    std::error_code ec;
    std::filesystem::create_directories(outFolder, ec);
    // Tested apart from the creation, so a folder that already exists passes and a plain file of
    // that name fails.
    if (!std::filesystem::is_directory(outFolder, ec)) {
        return fail("cannot make the report folder '" + outFolder.string() + "'");
    }
    // Read once, so the archive, the store's copy and the report's name share the same time.
    const std::time_t now = std::time(nullptr);
    TarArchive archive(static_cast<std::int64_t>(now));
    std::string contents = "Lucky Reels bug report\nversion " + std::string(kGameVersion) +
                           "\ndata folder " + dataFolder.string() + "\n";
    auto note = [&](const std::string& line) { contents += line + "\n"; };

    archive.Add("version.txt", std::string(kGameVersion) + "\n");
    std::string bytes;
    if (ReadWhole(dataFolder / GameApp::kLogFile, bytes)) {
        archive.Add(GameApp::kLogFile, bytes);
    } else {
        note("no log in the data folder");
    }

    platform::Settings settings(gameKeys);
    std::string error;
    const bool settingsRead =
        options.config ? settings.Load(*options.config, platform::Settings::FileIs::Required, error)
                       : settings.Load(dataFolder / GameApp::kSettingsFile,
                                       platform::Settings::FileIs::Optional, error);
    if (settingsRead) {
        std::string text = "# the settings of the game, the identifiers of accounts left out\n";
        // Written anew from the loaded values, not copied from the file, so only what
        // ShareableSettings returns gets in.
        for (const auto& [key, value] : runtime::SessionRecording::ShareableSettings(settings)) {
            text += key + " = " + value + "\n";
        }
        archive.Add(GameApp::kSettingsFile, text);
    } else {
        note("the settings could not be read: " + error);
    }

    // A consistent copy where the store opens; the file as it lies where it does not.
    const std::filesystem::path storeFile = dataFolder / platform::PrefsStore::kFileName;
    const std::filesystem::path copy =
        outFolder / (std::string(".report-store-") + Stamp(now) + ".sqlite3");
    platform::CapturedLog quiet;
    if (!std::filesystem::exists(storeFile, ec)) {
        note("no saved game in the data folder");
    } else if (const auto store = platform::PrefsStore::OpenToRead(storeFile, quiet, error);
               store && store->CopyTo(copy, error) && ReadWhole(copy, bytes)) {
        archive.Add(platform::PrefsStore::kFileName, bytes);
    } else {
        note("the saved game could not be opened (" + error + "); its files are as they lie");
        // SQLite's write-ahead file can hold committed changes that the main file lacks, so both
        // go in.
        for (const char* suffix : {"", "-wal"}) {
            if (ReadWhole(storeFile.string() + suffix, bytes)) {
                archive.Add(std::string(platform::PrefsStore::kFileName) + suffix, bytes);
            }
        }
    }
    // Runs on each path, as a failed copy may leave a partial file; a missing one does no harm.
    std::filesystem::remove(copy, ec);

    for (const std::filesystem::path& recording :
         {SessionFiles::Current(dataFolder), SessionFiles::Previous(dataFolder)}) {
        const std::string name =
            std::string(SessionFiles::kFolder) + "/" + recording.filename().string();
        if (ReadWhole(recording, bytes)) {
            archive.Add(name, bytes);
        } else {
            note("no " + name);
        }
    }
    archive.Add("README.txt", contents);

    const std::filesystem::path out = outFolder / ("lucky-reels-report-" + Stamp(now) + ".tar");
    const std::string tar = archive.Finish();
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(tar.data(), static_cast<std::streamsize>(tar.size()));
    file.close();
    // Checked after close, which flushes the last bytes, so a late write error still counts and
    // the partial tar is removed.
    if (!file) {
        std::filesystem::remove(out, ec);
        return fail("cannot write the report '" + out.string() + "' (is the disk full?)");
    }
    std::printf("slots: the bug report is %s\n", out.string().c_str());
    return 0;
}

}  // namespace app
