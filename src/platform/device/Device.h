#pragma once

#include <string>

namespace platform {

enum class PlatformKind { Desktop, Android, IPhonePlayer };
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Facts about the device the game runs on, and the few requests it makes of it.
class Device {
  public:
    virtual ~Device() = default;
    virtual PlatformKind platform() const = 0;
    virtual NetworkReachability reachability() const = 0;
    // A stable identifier of this installation (generated once, kept in the data folder).
    virtual std::string uniqueIdentifier() const = 0;
    // The game asks for the screen never to dim or sleep while it runs.
    virtual void SetNeverSleep() = 0;
    virtual bool neverSleep() const = 0;
};

}  // namespace platform
