/*
 * Turns each screen view into one GET address and hands it to the HTTP client. Awake settles which
 * instance stays, Start or the first LogScreen reads the screen size and device identifier, and
 * HitAddress joins these with the configured values. HitAddress does not read the device itself,
 * so called before either of them it would build an address with empty sr and cid values.
 */
#include "game/services/GoogleAnalytics.h"

#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"

namespace game {

void GoogleAnalytics::Awake() {
    if (instance != nullptr && instance != this) {
        // Keeps Start from reading device facts for a copy that is on its way out.
        duplicate_ = true;
        engine().Destroy(gameObject());
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    instance.Set(this);
}

void GoogleAnalytics::Start() {
    if (!duplicate_) {
        TakeDeviceFacts();
    }
}

void GoogleAnalytics::TakeDeviceFacts() {
    // Start and LogScreen both come here, and whichever is first does the work.
    if (factsTaken_) {
        return;
    }
    factsTaken_ = true;
    int width = 0;
    int height = 0;
    engine().backend().ScreenSize(width, height);
    screenRes = std::to_string(width) + "x" + std::to_string(height);
    clientID = platform::Services::device().uniqueIdentifier();
}

void GoogleAnalytics::OnDestroy() {
    // A copy turned away in Awake ends here too, and its end must not unregister the instance that
    // stayed.
    instance.ClearIfStillMe(this);
}

std::string GoogleAnalytics::Escape(std::string_view text) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and the shift below would
        // index before the table.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                           byte == '_' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            // High half first: a space, 0x20, becomes %20.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::string GoogleAnalytics::HitAddress(const std::string& title) const {
    const std::string escapedTitle = Escape(title);
    std::string base = endpoint;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();  // the path below brings its own
    }
    return base + std::string(COLLECT_PATH) + "?v=1&ul=en-us&t=appview&sr=" + screenRes +
           "&an=" + Escape(appName) + "&a=448166238&tid=" + propertyID + "&aid=" + bundleID +
           "&cid=" + Escape(clientID) + "&_u=.sB&av=" + appVersion +
           "&_v=ma1b3&cd=" + escapedTitle + "&qt=2500&z=185";
}

void GoogleAnalytics::LogScreen(const std::string& title) {
    // Without a configured service nothing leaves the machine.
    platform::HttpClient* http = platform::Services::http();
    if (http == nullptr || endpoint.empty()) {
        return;
    }
    // The machine screen of the scene a run starts on opens before this component first runs.
    TakeDeviceFacts();
    http->Get(HitAddress(title));
}

}  // namespace game
