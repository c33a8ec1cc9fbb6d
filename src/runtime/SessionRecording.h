#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/replay/RecordingAdvertisingSdk.h"
#include "platform/replay/RecordingBackend.h"
#include "platform/replay/RecordingClock.h"
#include "platform/replay/RecordingWriter.h"
#include "platform/replay/SessionRecorder.h"
#include "runtime/GameStateHash.h"

namespace platform {
class Engine;
class Log;
class PrefsStore;
class Settings;
}  // namespace platform

namespace runtime {

// A recording of one run being made: the real front end and clock wrapped so that everything
// they hand the game is written down, frame by frame, to every file added. Made before the run
// (the store as it is then goes into the recording's start), used for the run's backend and
// clock, told the run's engine once it exists, and finished after the run.
class SessionRecording {
  public:
    // `start` is completed here with the store's copy and the settings (identifiers left out);
    // `scratch` is a file name the store's copy may pass through; `realAds` is the run's advert
    // network, if it has one. nullptr, with `error`, when the store cannot be copied.
    static std::unique_ptr<SessionRecording> Begin(
        platform::RecordingStart start, const platform::PrefsStore& store,
        const platform::Settings& settings, platform::Backend& realBackend,
        const platform::Clock& realClock, platform::AdvertisingSdk* realAds, platform::Log& log,
        const std::filesystem::path& scratch, std::string& error);

    bool AddFile(const std::filesystem::path& file, std::string& error) {
        return writer_.AddFile(file, error);
    }
    platform::Backend& backend() { return backend_; }
    platform::Clock& clock() { return clock_; }
    // The run's advert network as the game must see it; null when the run has none.
    platform::AdvertisingSdk* ads() { return ads_.get(); }
    // From the first frame on, the state hash is taken of this run.
    void Attach(const platform::PrefsStore& store, const platform::Engine& engine);
    // Writes the end of the recording: the saved balance and ledger.
    void Finish(const platform::PrefsStore& store);

    // The settings as a recording or a report carries them.
    static std::vector<std::pair<std::string, std::string>> ShareableSettings(
        const platform::Settings& settings);

  private:
    SessionRecording(platform::Log& log, const platform::RecordingStart& start,
                     platform::Backend& realBackend, const platform::Clock& realClock,
                     platform::AdvertisingSdk* realAds);

    platform::RecordingWriter writer_;
    platform::SessionRecorder recorder_;
    platform::RecordingBackend backend_;
    platform::RecordingClock clock_;
    std::unique_ptr<platform::RecordingAdvertisingSdk> ads_;
    std::optional<GameStateHash> hash_;
    bool finished_ = false;
};

}  // namespace runtime
