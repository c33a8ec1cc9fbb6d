#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"

namespace platform {
class AdvertisingSdk;
class Backend;
class Clock;
class Log;
class PrefsStore;
class Settings;
}  // namespace platform

namespace runtime {
class SessionRecording;
}

namespace app {

// Where a data folder keeps its recordings: the session being played and the one before it.
struct SessionFiles {
    static constexpr const char* kFolder = "recordings";
    static constexpr const char* kCurrent = "session.replay";
    static constexpr const char* kPrevious = "previous-session.replay";

    static std::filesystem::path Current(const std::filesystem::path& dataFolder) {
        return dataFolder / kFolder / kCurrent;
    }
    static std::filesystem::path Previous(const std::filesystem::path& dataFolder) {
        return dataFolder / kFolder / kPrevious;
    }
};

// Starts the recording of this run on `realBackend`: always into the data folder (the last
// session's recording moves to the previous one's place), and into --record FILE when asked.
// A data folder that takes no recording costs a log line and the game goes on; a --record FILE
// that cannot be written gives nullptr with `error`, before anything is played.
std::unique_ptr<runtime::SessionRecording> BeginRecording(
    const CommandLine& options, const std::filesystem::path& dataFolder,
    const platform::PrefsStore& store, const platform::Settings& settings,
    platform::Backend& realBackend, const platform::Clock& realClock,
    platform::AdvertisingSdk* realAds, platform::Log& log, std::uint64_t seed, std::string& error);

}  // namespace app
