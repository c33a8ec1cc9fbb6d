#pragma once

#include <memory>

namespace platform {
class HttpClient;
class DesktopAdvertisingSdk;
class DesktopDevice;
class Log;
class Settings;
}  // namespace platform

namespace app {

// The services of a run that reach out: HTTP for analytics hits, only when the settings name a
// service, and the desktop's advert network, only when the settings choose it and there is a
// screen to show adverts on. Also fixes the device's network answer when the settings do.
struct OnlineServices {
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<platform::DesktopAdvertisingSdk> adverts;

    OnlineServices();
    ~OnlineServices();
    OnlineServices(OnlineServices&&) noexcept;
    OnlineServices& operator=(OnlineServices&&) noexcept;

    static OnlineServices Start(const platform::Settings& settings, platform::DesktopDevice& device,
                                platform::Log& log, bool withScreen);
};

}  // namespace app
