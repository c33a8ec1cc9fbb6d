/*
 * Adds the advert and analytics objects to a scene, but only where the platform service behind
 * them is present, and copies their configuration out of the settings.
 */
#include "game/scenes/ServiceObjects.h"

#include "game/services/AdsManager.h"
#include "game/services/GoogleAnalytics.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/settings/Settings.h"

namespace game {

void BuildServiceObjects(platform::Engine& engine) {
    const platform::Settings& settings = platform::Services::settings();
    namespace keys = platform::setting_keys;
    if (platform::Services::ads() != nullptr) {
        auto& ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        // The ids must be in place before the component sets itself up, since that is when it
        // starts the network and makes its first requests with them.
        ads.appId = settings.Value(keys::ADS_APP_ID);
        ads.interstitialUnitId = settings.Value(keys::ADS_INTERSTITIAL_UNIT);
        ads.rewardedUnitId = settings.Value(keys::ADS_REWARDED_UNIT);
    }
    // The sender needs both a way to send and an address to send to; with either lacking, the
    // object is not made.
    if (platform::Services::http() != nullptr && settings.Has(keys::ANALYTICS_ENDPOINT)) {
        auto& analytics = engine.CreateObject("GoogleAnalytics").AddComponent<GoogleAnalytics>();
        analytics.propertyID = settings.Value(keys::ANALYTICS_PROPERTY);
        analytics.bundleID = settings.Value(keys::ANALYTICS_BUNDLE);
        analytics.appName = settings.Value(keys::APP_NAME);
        analytics.appVersion = settings.Value(keys::APP_VERSION);
        analytics.endpoint = settings.Value(keys::ANALYTICS_ENDPOINT);
    }
}

}  // namespace game
