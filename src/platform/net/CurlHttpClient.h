#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/HttpClient.h"

namespace platform {

class Device;
class Log;

// HTTP GET over libcurl on one worker thread. Get only queues the address, so no frame waits
// for a slow or silent server; the queue is bounded and, when full, gives up its oldest
// request (with one log line each time). Nothing is queued while the device reaches no network.
// Only http and https are spoken, redirects are not followed, and every request ends within its
// time-out, the name lookup included. Of the answer only its first kAnswerLimit bytes are read,
// then the connection is closed. Ending the client abandons whatever is still queued; a request
// under way gets `endPatience` to end and is then left to finish on its own, so closing the
// game never waits for the network.
class CurlHttpClient : public HttpClient {
  public:
    struct Options {
        std::size_t queueCapacity = 16;
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds totalTimeout{10000};
        std::chrono::milliseconds endPatience{300};
    };
    // A hit's answer is a status line and a few headers; anything past this is not worth reading.
    static constexpr std::size_t kAnswerLimit = 16 * 1024;

    // `device` is asked at every Get, on the caller's thread.
    CurlHttpClient(Log& log, const Device& device, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(std::string url) override;

    // Requests that have ended, whatever their outcome (for tests and benchmarks).
    std::size_t finished() const;
    std::size_t dropped() const;

  private:
    // What the worker uses: owned with it, so a worker left behind at the end never touches a
    // client that is gone.
    struct Shared;
    static void Work(const std::shared_ptr<Shared>& shared);
    static void Send(Shared& shared, const std::string& url);

    const Device& device_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace platform
