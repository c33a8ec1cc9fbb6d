#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Services.h"
#include "platform/ads/AdvertPresenter.h"

namespace platform {

class Device;
class Log;
class PrefsStore;
class Settings;

// The platform's services for the game in a browser, built once by the web program's main().
//
// What the page has done before main() runs (the module's preRun in WebPlatform.js, which the
// slots_web_platform library links in; main() is held back with addRunDependency until all of
// it has finished, so none of it is asynchronous from C++'s side):
//   1. asked for the Web Lock that one tab at a time holds (kept for the page's lifetime, waited
//      for a short while so a reload finds the old page's lock gone); WebTabLock says the outcome;
//   2. in the tab that holds it, copied the saved store from IndexedDB into kDataFolder (a tab
//      without the lock gets the same copy to show, and never writes it back);
//   3. fetched the settings file served beside the page into kSettingsFile (absent when the
//      server has none);
//   4. asked navigator.storage.persist() (a refusal is logged; saving still works, and a write
//      the browser refuses is the store's failing write, as a full disk is on the desktop).
class WebPlatform {
  public:
    // The page's file system: the saved game's folder (the store's file in it is the one kept in
    // IndexedDB) and the settings file fetched at start.
    static constexpr const char* kDataFolder = "/slots";
    static constexpr const char* kSettingsFile = "/slots-settings/settings.conf";

    struct Options {
        std::optional<std::uint64_t> seed;  // the random service's seed (?seed=N); none: fresh
        HouseAdvert house;                  // the house adverts (game::MakeHouseAdvert())
        bool withScreen = true;             // false: no adverts (nothing would draw them)
    };

    // Opens the store, loads `settings` (made by the caller with the game's own keys) from
    // kSettingsFile by the desktop's rules, and builds every service. nullptr, with `error` the
    // one line to show and log, when the settings are refused or no store can be kept at all
    // (the browser's storage could not be read: a fresh store would replace, at its first
    // commit, a saved game never seen). `settings` must outlive the platform. In a tab that does
    // not hold the lock it still starts (tabLocked() false): the store is the saved game as loaded,
    // and every commit to it fails, so no bet can be taken there.
    static std::unique_ptr<WebPlatform> Start(Settings& settings, Options options,
                                              std::string& error);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // For a RunScope or runtime::GameRuntime; the settings are the caller's own.
    ServiceSet services() const;

    Log& log();
    PrefsStore& store();
    const Device& device() const;
    // The adverts the SDL front end draws over the game (SdlBackend::Options::adverts); null when
    // the settings choose no advert network.
    AdvertPresenter* adverts();

    // True when this tab plays; false when another tab of the game holds the store.
    bool tabLocked() const;
    // True when every commit is in IndexedDB: no copy in flight and none waiting. Each commit
    // hands its copy over by itself; PrefsStore::Save() (the application pause) hands one over
    // too, and a page being hidden starts its waiting copy at once.
    bool storeSynced() const;
    // The text of the line to show when another tab holds the game.
    static constexpr const char* kOtherTabMessage = "The game is open in another tab.";

  private:
    WebPlatform();
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace platform
