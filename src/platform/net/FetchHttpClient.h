#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "platform/net/HttpClient.h"

namespace platform {

class Device;
class Log;

// HTTP GET through the browser's fetch (FetchHttpClient.js), for a page, which has no threads.
// Get only queues the address and the browser sends it, so no frame waits for a slow or silent
// server; how a request ended arrives between frames and only counts it. As on the desktop the
// queue is bounded and, when full, gives up its oldest request (one log line each time); nothing
// is queued while the device reaches no network; only http and https are spoken; redirects are
// not followed; every request ends within its time-out; and the answer is never read. The hit
// goes without cookies or referrer ("no-cors": a page may not read another site's answer anyway).
class FetchHttpClient : public HttpClient {
  public:
    struct Options {
        std::size_t queueCapacity = 16;
        std::size_t parallel = 2;  // requests under way at once
        std::chrono::milliseconds totalTimeout{10000};
    };

    // `device` is asked at every Get.
    FetchHttpClient(Log& log, const Device& device, Options options);
    FetchHttpClient(const FetchHttpClient&) = delete;
    FetchHttpClient& operator=(const FetchHttpClient&) = delete;

    void Get(std::string url) override;

    // Requests that have ended, whatever their outcome, and those given up or refused unsent.
    std::size_t finished() const;
    std::size_t dropped() const;

  private:
    Log& log_;
    const Device& device_;
    std::size_t capacity_;
    std::size_t refused_ = 0;  // never queued: no network, or not http(s)
};

}  // namespace platform
