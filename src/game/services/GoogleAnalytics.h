#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace game {

// Sends one screen-view hit to the analytics service each time the machine screen opens. One
// instance serves the whole run; a copy in a scene loaded later removes itself. Hits are
// fire-and-forget: nobody waits for them or reads the answer.
class GoogleAnalytics : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<GoogleAnalytics> instance;
    // Where on the service hits go, after its base address.
    static constexpr std::string_view COLLECT_PATH = "/collect";

    // Configured with the scene, from the settings.
    std::string propertyID;
    std::string bundleID;
    std::string appName;
    std::string appVersion;
    std::string endpoint;  // the service's base address, http:// or https://

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LogScreen(const std::string& title);

    // The address of the hit for one screen view (what LogScreen sends).
    std::string HitAddress(const std::string& title) const;
    // A value as the query of an address carries it: every byte but letters, digits and
    // "-._~" as %XX, so reserved characters and spaces arrive as they were.
    static std::string Escape(std::string_view text);

  private:
    void TakeDeviceFacts();  // once: a later change of the screen size is not picked up

    std::string screenRes;
    std::string clientID;
    bool duplicate_ = false;
    bool factsTaken_ = false;
};

}  // namespace game
