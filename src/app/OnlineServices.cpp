/*
 * Creates the services that the settings and the kind of run call for. A pointer left null means
 * that the service is off for this run, and the two are decided separately: a run without a screen
 * can still have HTTP.
 */
#include "app/OnlineServices.h"

#include <optional>
#include <string>

#include "game/scenes/HouseAdvert.h"
#include "platform/ads/DesktopAdvertisingSdk.h"
#include "platform/device/DesktopDevice.h"
#include "platform/log/Log.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/settings/Settings.h"

namespace app {

// Defaulted here because the header only forward declares the two service types, and unique_ptr
// needs them complete to delete them.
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
    // Tests whether the settings give an answer, not what it is: an override of false still
    // reaches the device.
    if (const std::optional<bool> reachable = settings.ReachabilityOverride()) {
        device.OverrideReachability(*reachable);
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
    // Missing advert settings only cost a log line; the advert network created above stays in
    // place.
    if (const std::string note = platform::HouseAdvertNetwork::MissingSettingsNote(settings);
        !note.empty()) {
        log.Write(note);
    }
    return services;
}

}  // namespace app
