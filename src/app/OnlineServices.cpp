#include "app/OnlineServices.h"

#include <string>
#include <string_view>

#include "game/scenes/HouseAdvert.h"
#include "platform/ads/DesktopAdvertisingSdk.h"
#include "platform/device/DesktopDevice.h"
#include "platform/log/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/settings/Settings.h"

namespace app {

OnlineServices::OnlineServices() = default;
OnlineServices::~OnlineServices() = default;
OnlineServices::OnlineServices(OnlineServices&&) noexcept = default;
OnlineServices& OnlineServices::operator=(OnlineServices&&) noexcept = default;

OnlineServices OnlineServices::Start(const platform::Settings& settings,
                                     platform::DesktopDevice& device, platform::Log& log,
                                     bool withScreen) {
    namespace keys = platform::setting_keys;
    namespace values = platform::setting_values;
    OnlineServices services;
    if (const std::string network = settings.Value(keys::NETWORK_REACHABLE);
        network != values::NETWORK_SYSTEM) {
        device.OverrideReachability(network == values::NETWORK_YES);
    }
    // Hits leave the machine only for a service the settings name.
    if (settings.Has(keys::ANALYTICS_ENDPOINT)) {
        services.http = std::make_unique<platform::CurlHttpClient>(
            log, device, platform::CurlHttpClient::Options{});
    }
    // Automatic play draws nothing, so an advert shown there would never end.
    if (!withScreen || settings.Value(keys::ADS_SDK) != values::ADS_DESKTOP) {
        return services;
    }
    services.adverts = std::make_unique<platform::DesktopAdvertisingSdk>(
        log, device, platform::DesktopAdvertisingSdk::Timing{}, game::MakeHouseAdvert());
    std::string missing;
    for (const std::string_view key :
         {keys::ADS_APP_ID, keys::ADS_INTERSTITIAL_UNIT, keys::ADS_REWARDED_UNIT}) {
        if (!settings.Has(key)) {
            missing += (missing.empty() ? "" : ", ") + std::string(key);
        }
    }
    if (!missing.empty()) {
        log.Write("adverts: the settings give no " + missing +
                  ", so those adverts cannot load; set them, or ads.sdk = none");
    }
    return services;
}

}  // namespace app
