// Built only while the browser's platform library is not in the tree yet: the services a page can
// give today (a store in memory, nothing kept), so the page itself can be looked at. The program
// links slots_web_platform instead as soon as it exists.
#include <memory>
#include <string>
#include <utility>

#include "platform/clock/SystemClock.h"
#include "platform/device/Device.h"
#include "platform/log/StderrFileLog.h"
#include "platform/random/SystemRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "platform/web/WebServices.h"

namespace platform {
namespace {

class PageDevice : public Device {
  public:
    PlatformKind platform() const override { return PlatformKind::Desktop; }
    NetworkReachability reachability() const override {
        return NetworkReachability::ViaLocalAreaNetwork;
    }
    std::string uniqueIdentifier() const override { return "page"; }
    void SetNeverSleep() override { neverSleep_ = true; }
    bool neverSleep() const override { return neverSleep_; }

  private:
    bool neverSleep_ = false;
};

}  // namespace

struct WebPlatform::Parts {
    StderrFileLog log{"/tmp/slots.log"};
    std::unique_ptr<PrefsStore> store;
    SystemClock clock;
    SystemRandom random;
    PageDevice device;
    Settings* settings = nullptr;
};

WebPlatform::WebPlatform() : parts_(std::make_unique<Parts>()) {}
WebPlatform::~WebPlatform() = default;

std::unique_ptr<WebPlatform> WebPlatform::Start(Settings& settings, Options options,
                                                std::string& error) {
    std::unique_ptr<WebPlatform> platform(new WebPlatform());
    Parts& parts = *platform->parts_;
    parts.settings = &settings;
    if (options.seed) {
        parts.random = SystemRandom(*options.seed);
    }
    parts.store = PrefsStore::Open(":memory:", parts.log, error);
    if (!parts.store) {
        return nullptr;
    }
    return platform;
}

ServiceSet WebPlatform::services() const {
    ServiceSet set;
    set.prefs = parts_->store.get();
    set.clock = &parts_->clock;
    set.random = &parts_->random;
    set.log = &parts_->log;
    set.device = &parts_->device;
    set.settings = parts_->settings;
    return set;
}

Log& WebPlatform::log() {
    return parts_->log;
}
PrefsStore& WebPlatform::store() {
    return *parts_->store;
}
const Device& WebPlatform::device() const {
    return parts_->device;
}
AdvertPresenter* WebPlatform::adverts() {
    return nullptr;
}
bool WebPlatform::tabLocked() const {
    return true;
}
bool WebPlatform::storeSynced() const {
    return true;
}

}  // namespace platform
