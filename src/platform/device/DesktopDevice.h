#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/Device.h"

namespace platform {

class Log;

// The desktop build's device facts. The identifier is made once per installation and kept in
// "<data folder>/device-id"; reachability is "local area network" whenever an interface other
// than loopback is up and running (a desktop cannot tell a carrier network apart), unless the
// settings fix the answer.
class DesktopDevice : public Device {
  public:
    static constexpr const char* kIdFileName = "device-id";

    // Reads or makes the identifier now; a file that cannot be written is logged and the
    // identifier holds for this run only.
    DesktopDevice(const std::filesystem::path& dataFolder, Log& log);

    PlatformKind platform() const override { return PlatformKind::Desktop; }
    NetworkReachability reachability() const override;
    std::string uniqueIdentifier() const override { return id_; }
    // Only recorded: the window layer reads neverSleep() and keeps the screen on.
    void SetNeverSleep() override { neverSleep_ = true; }
    bool neverSleep() const override { return neverSleep_; }

    // Fixes what reachability() answers (the settings' network.reachable), for tests and for
    // trying the game offline; nullopt asks the system again.
    void OverrideReachability(std::optional<bool> reachable) { override_ = reachable; }

  private:
    std::optional<bool> override_;
    std::string id_;
    bool neverSleep_ = false;
};

}  // namespace platform
