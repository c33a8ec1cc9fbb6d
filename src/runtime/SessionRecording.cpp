/*
 * Wraps the real backend, clock and advert network so that what they give the game passes through
 * one recorder to one writer. Begin completes the recording's start before the wrappers exist,
 * Attach needs the run's engine, and Finish adds the saved state at the end. The state hash refers
 * to the store and engine given to Attach, so both must stay alive while frames are recorded.
 */
#include "runtime/SessionRecording.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"

namespace runtime {
namespace {

bool ReadWhole(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> SessionRecording::ShareableSettings(
    const platform::Settings& settings) {
    namespace keys = platform::setting_keys;
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, value] : settings.values()) {
        const bool identifier = std::find(keys::IDENTIFIERS.begin(), keys::IDENTIFIERS.end(),
                                          key) != keys::IDENTIFIERS.end();
        // An identifier keeps its key and loses only its value, so the list still has an entry for
        // every setting.
        out.emplace_back(key, identifier ? std::string(keys::IDENTIFIER_LEFT_OUT) : value);
    }
    return out;
}

std::unique_ptr<SessionRecording> SessionRecording::Begin(
    platform::RecordingStart start, const platform::PrefsStore& store,
    const platform::Settings& settings, platform::Backend& realBackend,
    const platform::Clock& realClock, platform::AdvertisingSdk* realAds, platform::Log& log,
    const std::filesystem::path& scratch, std::string& error) {
    std::error_code ec;
    std::filesystem::remove(scratch, ec);
    const bool copied = store.CopyTo(scratch, error);
    const bool read = copied && ReadWhole(scratch, start.store);
    // Removal comes before either result is checked, so the failing paths clean up too; ec keeps a
    // failed removal from throwing.
    std::filesystem::remove(scratch, ec);
    if (!copied) {
        return nullptr;
    }
    if (!read) {
        error = "cannot read the copy of the game's data store '" + scratch.string() + "'";
        return nullptr;
    }
    start.settings = ShareableSettings(settings);
    start.advertNetwork = realAds != nullptr;
    realBackend.ScreenSize(start.screenWidth, start.screenHeight);
    return std::unique_ptr<SessionRecording>(
        new SessionRecording(log, start, realBackend, realClock, realAds));
}

// Members are initialised in their declared order, which must keep the writer before the recorder
// and the recorder before the wrappers that take it.
SessionRecording::SessionRecording(platform::Log& log, const platform::RecordingStart& start,
                                   platform::Backend& realBackend, const platform::Clock& realClock,
                                   platform::AdvertisingSdk* realAds)
    : writer_(log, start),
      recorder_(writer_, {}),
      backend_(realBackend, recorder_),
      clock_(realClock, recorder_) {
    if (realAds != nullptr) {
        ads_ = std::make_unique<platform::RecordingAdvertisingSdk>(*realAds, recorder_);
    }
}

void SessionRecording::Attach(const platform::PrefsStore& store, const platform::Engine& engine) {
    hash_.emplace(store, engine);
    // The callback holds this object's address and uses hash_, so hash_ is filled first.
    recorder_.SetStateHash([this] { return hash_->Next(); });
}

void SessionRecording::Finish(const platform::PrefsStore& store) {
    // A second call writes nothing, so the end is recorded once.
    if (finished_) {
        return;
    }
    finished_ = true;
    recorder_.Finish(GameStateHash::SavedState(store));
}

}  // namespace runtime
