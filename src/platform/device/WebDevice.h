#pragma once

#include <optional>
#include <string>

#include "platform/device/Device.h"

namespace platform {

class Log;
class PrefsStore;

// The browser's device facts. Reachability is the browser's own navigator.onLine (false means
// surely offline; true only that some network is there), unless the settings fix the answer. The
// identifier is made once and kept in the store under kIdKey, so it lives as long as the saved
// game and goes with it when the player clears the site's data.
class WebDevice : public Device {
  public:
    // The platform's own key in the store, beside the game's (which the game names elsewhere).
    static constexpr const char* kIdKey = "DeviceIdentifier";

    // Reads or makes the identifier now.
    WebDevice(PrefsStore& store, Log& log);

    PlatformKind platform() const override { return PlatformKind::Desktop; }
    NetworkReachability reachability() const override;
    std::string uniqueIdentifier() const override { return id_; }
    // Only recorded: the page keeps the screen awake while it plays, when it can.
    void SetNeverSleep() override { neverSleep_ = true; }
    bool neverSleep() const override { return neverSleep_; }

    // Fixes what reachability() answers (the settings' network.reachable); nullopt asks the
    // browser again.
    void OverrideReachability(std::optional<bool> reachable) { override_ = reachable; }

  private:
    std::optional<bool> override_;
    std::string id_;
    bool neverSleep_ = false;
};

}  // namespace platform
