/*
 * Answers each Device query from a plain member, so a test can change the answers mid-run without
 * touching the system.
 */
#pragma once

#include <string>
#include <utility>

#include "platform/device/Device.h"

namespace platform {

// Device facts that a test sets; starts as a reachable desktop with a fixed identifier.
class FakeDevice : public Device {
  public:
    PlatformKind platform() const override { return platform_; }
    NetworkReachability reachability() const override { return reachability_; }
    std::string uniqueIdentifier() const override { return identifier_; }
    // Latches: no setter here turns the flag off again, so a test that needs it false starts with
    // a new object.
    void SetNeverSleep() override { neverSleep_ = true; }
    bool neverSleep() const override { return neverSleep_; }

    void SetPlatform(PlatformKind kind) { platform_ = kind; }
    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
    // Takes the text unchecked, so a test can also supply an id that IsDeviceIdentifier would
    // reject.
    void SetUniqueIdentifier(std::string id) { identifier_ = std::move(id); }

  private:
    PlatformKind platform_ = PlatformKind::Desktop;
    NetworkReachability reachability_ = NetworkReachability::ViaLocalAreaNetwork;
    std::string identifier_ = "00000000000000000000000000000001";
    bool neverSleep_ = false;
};

}  // namespace platform
