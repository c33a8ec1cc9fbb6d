#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>

#include "platform/log/Log.h"

namespace platform {
namespace {

std::once_flag curlStarted;

std::size_t DiscardBody(char* /*data*/, std::size_t size, std::size_t count, void* /*user*/) {
    return size * count;
}

// Asked by libcurl several times a second while a request runs: non-zero aborts it.
int AbortWhenStopping(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

CurlHttpClient::CurlHttpClient(Log& log, Options options) : log_(log), options_(options) {
    if (options_.queueCapacity == 0) {
        options_.queueCapacity = 1;
    }
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { Work(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void CurlHttpClient::Get(std::string url) {
    bool dropped = false;
    {
        std::lock_guard lock(mutex_);
        if (queue_.size() >= options_.queueCapacity) {
            queue_.pop_front();
            dropped = true;
        }
        queue_.push_back(std::move(url));
    }
    wake_.notify_one();
    if (dropped) {
        ++dropped_;
        // The address is left out: it carries the device's identifier.
        log_.Write("http: " + std::to_string(options_.queueCapacity) +
                   " requests are already waiting; the oldest is dropped");
    }
}

void CurlHttpClient::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        std::string url = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        Send(url);
        ++finished_;
        lock.lock();
    }
}

void CurlHttpClient::Send(const std::string& url) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        log_.Write("http: libcurl could not start a request; it is dropped");
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, off the main thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(options_.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DiscardBody);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);
    curl_easy_perform(curl);  // the outcome is nobody's concern: hits are fire-and-forget
    curl_easy_cleanup(curl);
}

}  // namespace platform
