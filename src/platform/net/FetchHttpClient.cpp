#include "platform/net/FetchHttpClient.h"

#include <emscripten/emscripten.h>

#include <string>
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// -1 where the page has no fetch at all (node, which runs the build's probes).
EM_JS(int, slots_fetch_start, (int capacity, int parallel, int timeoutMs),
      { return SlotsFetchQueue.start(Module["slotsWeb"], capacity, parallel, timeoutMs); });

// 1 when the oldest waiting request was given up for this one; -1 with no fetch.
EM_JS(int, slots_fetch_get, (const char* url), {
    var fetches = Module["slotsWeb"].fetches;
    return fetches ? (fetches.get(UTF8ToString(url)) ? 1 : 0) : -1;
});

EM_JS(int, slots_fetch_count, (int dropped), {
    var fetches = Module["slotsWeb"].fetches;
    return fetches ? (dropped ? fetches.dropped() : fetches.finished()) : 0;
});

bool SpokenScheme(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

FetchHttpClient::FetchHttpClient(Log& log, const Device& device, Options options)
    : log_(log), device_(device), capacity_(options.queueCapacity) {
    if (slots_fetch_start(static_cast<int>(options.queueCapacity),
                          static_cast<int>(options.parallel),
                          static_cast<int>(options.totalTimeout.count())) != 0) {
        log_.Write("http: this page has no fetch; nothing will be sent");
    }
}

void FetchHttpClient::Get(std::string url) {
    // The address stays out of the log: it carries the device's identifier.
    if (device_.reachability() == NetworkReachability::NotReachable) {
        ++refused_;
        log_.Write("http: the device reaches no network; the request is not sent");
        return;
    }
    if (!SpokenScheme(url)) {
        ++refused_;
        log_.Write("http: an address that is not http or https is not sent");
        return;
    }
    if (slots_fetch_get(url.c_str()) == 1) {
        log_.Write("http: " + std::to_string(capacity_) +
                   " requests are already waiting; the oldest is dropped");
    }
}

std::size_t FetchHttpClient::finished() const {
    return static_cast<std::size_t>(slots_fetch_count(0));
}

std::size_t FetchHttpClient::dropped() const {
    return refused_ + static_cast<std::size_t>(slots_fetch_count(1));
}

}  // namespace platform
