#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/net/HttpClient.h"

namespace platform {

class Log;

// HTTP GET over libcurl on one worker thread. Get only queues the address, so no frame waits
// for a slow or silent server; the queue is bounded and, when full, gives up its oldest
// request (with one log line each time). Only http and https are spoken, redirects are not
// followed, and every request ends within its time-out. The response is read and thrown away.
// Ending the client abandons whatever is still queued or under way.
class CurlHttpClient : public HttpClient {
  public:
    struct Options {
        std::size_t queueCapacity = 16;
        std::chrono::milliseconds connectTimeout{5000};
        std::chrono::milliseconds totalTimeout{10000};
    };

    CurlHttpClient(Log& log, Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Get(std::string url) override;

    // Requests that have ended, whatever their outcome (for tests and benchmarks).
    std::size_t finished() const { return finished_.load(); }
    std::size_t dropped() const { return dropped_.load(); }

  private:
    void Work();
    void Send(const std::string& url);

    Log& log_;
    Options options_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;  // guarded by mutex_
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> finished_{0};
    std::atomic<std::size_t> dropped_{0};
    std::thread worker_;
};

}  // namespace platform
