#include "platform/device/WebDevice.h"

#include <emscripten/emscripten.h>

#include "platform/device/DeviceIdentifier.h"

namespace platform {
namespace {

// Where there is no navigator (node, which runs the build's probes) the network counts as there.
EM_JS(int, slots_navigator_online, (),
      { return (typeof navigator == "undefined" || navigator.onLine != false) ? 1 : 0; });

}  // namespace

WebDevice::WebDevice(PrefsStore& store, Log& log)
    : id_(StoredDeviceIdentifier(store, kIdKey, log)) {}

NetworkReachability WebDevice::reachability() const {
    const bool reachable = override_ ? *override_ : slots_navigator_online() != 0;
    return reachable ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace platform
