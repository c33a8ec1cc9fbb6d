/*
 * Builds the services of the browser game in dependency order and hands them out as borrowed
 * pointers. Start reads the tab lock and the outcome of the page's load, then the settings, and
 * only then opens the store, with the sync object as the keeper of its commits. Random numbers,
 * device, HTTP client and adverts follow, the last two only when the settings call for them. The
 * accessors rely on Start having succeeded, since they dereference parts without a check.
 */
#include "platform/web/WebServices.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "platform/ads/WebAdvertisingSdk.h"
#include "platform/clock/SystemClock.h"
#include "platform/device/WebDevice.h"
#include "platform/device/WebTabLock.h"
#include "platform/log/ConsoleLog.h"
#include "platform/net/FetchHttpClient.h"
#include "platform/random/SystemRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/WebStoreSync.h"

namespace platform {

// Declared in the order they are made; each is gone before what it was made with.
struct WebPlatform::Parts {
    ConsoleLog log;
    std::optional<WebTabLock> lock;
    Settings* settings = nullptr;
    // Comes before the store, which holds a bare pointer to it as its keeper and so must be
    // destroyed first.
    std::unique_ptr<WebStoreSync> sync;
    std::unique_ptr<PrefsStore> store;
    SystemClock clock;
    std::optional<SystemRandom> random;
    std::unique_ptr<WebDevice> device;
    std::unique_ptr<FetchHttpClient> http;
    std::unique_ptr<WebAdvertisingSdk> adverts;
};

WebPlatform::WebPlatform() : parts_(std::make_unique<Parts>()) {}
WebPlatform::~WebPlatform() = default;

std::unique_ptr<WebPlatform> WebPlatform::Start(Settings& settings, Options options,
                                                std::string& error) {
    namespace keys = setting_keys;
    std::unique_ptr<WebPlatform> platform(new WebPlatform());
    Parts& parts = *platform->parts_;
    Log& log = parts.log;
    // Logs the message before moving it into `error`. The null it returns ends Start, and the
    // parts made so far are destroyed with `platform`.
    auto fail = [&](std::string message) {
        log.Write("slots: " + message);
        error = std::move(message);
        return nullptr;
    };

    parts.lock = WebTabLock::Read();
    if (const std::string note = parts.lock->note(); !note.empty()) {
        log.Write(note);
    }
    const WebStoreSync::Loaded loaded = WebStoreSync::Read();
    for (const std::string& note : loaded.notes) {
        log.Write("web: " + note);
    }
    // A store started afresh here would replace, at its first commit, a saved game never read.
    if (!loaded.error.empty()) {
        return fail("the browser's storage cannot be read (" + loaded.error +
                    "), so the game cannot keep your balance here. Reload the page; a private "
                    "window may keep nothing at all.");
    }

    parts.settings = &settings;
    std::string settingsError;
    if (!settings.Load(kSettingsFile, Settings::FileIs::Optional, settingsError)) {
        return fail(settingsError);
    }

    const std::filesystem::path file = std::filesystem::path(kDataFolder) / PrefsStore::kFileName;
    // Has to be given the same path as the store, since each commit copies the file at that path.
    // In a tab that does not play, keeping() is false and the store's commits are vetoed.
    parts.sync = std::make_unique<WebStoreSync>(file, parts.lock->plays());
    std::string storeError;
    parts.store =
        PrefsStore::Open(file, log, storeError,
                         {.journal = PrefsStore::Journal::InFileOnly, .keeper = parts.sync.get()});
    if (!parts.store) {
        return fail(storeError);
    }

    parts.random.emplace(options.seed ? SystemRandom(*options.seed) : SystemRandom());
    // The seed is read back from the generator, so the line also serves a run for which no seed
    // was given.
    log.Write("random seed " + std::to_string(parts.random->seed()) +
              " (repeat this run with ?seed=" + std::to_string(parts.random->seed()) + ")");
    parts.device = std::make_unique<WebDevice>(*parts.store, log);
    if (const std::optional<bool> reachable = settings.ReachabilityOverride()) {
        parts.device->OverrideReachability(*reachable);
    }
    // Hits leave the page only for a service the settings name.
    if (settings.Has(keys::ANALYTICS_ENDPOINT)) {
        parts.http =
            std::make_unique<FetchHttpClient>(log, *parts.device, FetchHttpClient::Options{});
    }
    if (options.withScreen && settings.Value(keys::ADS_SDK) == setting_values::ADS_DESKTOP) {
        parts.adverts = std::make_unique<WebAdvertisingSdk>(
            log, *parts.device, WebAdvertisingSdk::Timing{}, std::move(options.house));
        if (const std::string note = HouseAdvertNetwork::MissingSettingsNote(settings);
            !note.empty()) {
            log.Write(note);
        }
    }
    return platform;
}

// The pointers stay owned by the platform and must not be used after it is gone; the settings
// belong to Start's caller and have to outlive it. `http` and `ads` are null when Start did not
// make them.
ServiceSet WebPlatform::services() const {
    ServiceSet set;
    set.prefs = parts_->store.get();
    set.clock = &parts_->clock;
    set.random = &*parts_->random;
    set.log = &parts_->log;
    set.device = parts_->device.get();
    set.settings = parts_->settings;
    set.ads = parts_->adverts.get();
    set.http = parts_->http.get();
    return set;
}

Log& WebPlatform::log() {
    return parts_->log;
}

PrefsStore& WebPlatform::store() {
    return *parts_->store;
}

const Device& WebPlatform::device() const {
    return *parts_->device;
}

AdvertPresenter* WebPlatform::adverts() {
    return parts_->adverts.get();
}

// The same answer decided in Start whether the sync object writes back.
bool WebPlatform::tabLocked() const {
    return parts_->lock->plays();
}

bool WebPlatform::storeSynced() const {
    return parts_->sync->synced();
}

}  // namespace platform
