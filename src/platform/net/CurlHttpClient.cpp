#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace platform {

struct CurlHttpClient::Shared {
    Options options;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<std::string> queue;  // guarded by mutex
    bool stopping = false;          // guarded by mutex
    bool workerEnded = false;       // guarded by mutex
    Log* log = nullptr;             // guarded by mutex; gone with the client
    std::atomic<bool> abort{false};
    std::atomic<std::size_t> finished{0};
    std::atomic<std::size_t> dropped{0};

    void Write(const std::string& line) {
        std::lock_guard lock(mutex);
        if (log != nullptr) {
            log->Write(line);
        }
    }
};

namespace {

std::once_flag curlStarted;

// Bytes of one request's answer read so far, headers and body together.
struct AnswerRead {
    std::size_t bytes = 0;
};

// Returning less than was handed over makes libcurl end the transfer and close the connection.
std::size_t ReadUpToTheLimit(char* /*data*/, std::size_t size, std::size_t count, void* read) {
    auto& answer = *static_cast<AnswerRead*>(read);
    const std::size_t bytes = size * count;
    answer.bytes += bytes;
    return answer.bytes > CurlHttpClient::kAnswerLimit ? 0 : bytes;
}

// Asked by libcurl several times a second while a request runs: non-zero aborts it.
int AbortWhenStopping(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
}

}  // namespace

CurlHttpClient::CurlHttpClient(Log& log, const Device& device, Options options)
    : device_(device), shared_(std::make_shared<Shared>()) {
    shared_->options = options;
    if (shared_->options.queueCapacity == 0) {
        shared_->options.queueCapacity = 1;
    }
    shared_->log = &log;
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([shared = shared_] { Work(shared); });
}

CurlHttpClient::~CurlHttpClient() {
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    shared.stopping = true;
    shared.abort = true;
    shared.wake.notify_all();
    const bool ended =
        shared.ended.wait_for(lock, shared.options.endPatience, [&] { return shared.workerEnded; });
    if (!ended) {
        shared.log->Write("http: a request is still under way at the end; it is left behind");
    }
    shared.log = nullptr;
    lock.unlock();
    if (ended) {
        worker_.join();
    } else {
        worker_.detach();  // it holds its own share of everything it touches
    }
}

void CurlHttpClient::Get(std::string url) {
    Shared& shared = *shared_;
    if (device_.reachability() == NetworkReachability::NotReachable) {
        ++shared.dropped;
        shared.Write("http: the device reaches no network; the request is not sent");
        return;
    }
    bool dropped = false;
    {
        std::lock_guard lock(shared.mutex);
        if (shared.queue.size() >= shared.options.queueCapacity) {
            shared.queue.pop_front();
            dropped = true;
        }
        shared.queue.push_back(std::move(url));
    }
    shared.wake.notify_one();
    if (dropped) {
        ++shared.dropped;
        // The address is left out: it carries the device's identifier.
        shared.Write("http: " + std::to_string(shared.options.queueCapacity) +
                     " requests are already waiting; the oldest is dropped");
    }
}

std::size_t CurlHttpClient::finished() const {
    return shared_->finished.load();
}

std::size_t CurlHttpClient::dropped() const {
    return shared_->dropped.load();
}

void CurlHttpClient::Work(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    while (true) {
        shared->wake.wait(lock, [&] { return shared->stopping || !shared->queue.empty(); });
        if (shared->stopping) {
            break;
        }
        std::string url = std::move(shared->queue.front());
        shared->queue.pop_front();
        lock.unlock();
        Send(*shared, url);
        ++shared->finished;
        lock.lock();
    }
    shared->workerEnded = true;
    shared->ended.notify_all();
}

void CurlHttpClient::Send(Shared& shared, const std::string& url) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
        shared.Write("http: libcurl could not start a request; it is dropped");
        return;
    }
    AnswerRead answer;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without signals, off the main thread
    // Both bound the name lookup too, which runs on a thread of libcurl's own.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(shared.options.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(shared.options.totalTimeout.count()));
    // A lookup that hangs in the system's resolver is left to end on its own instead of being
    // waited for when the request is cleaned up.
    curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, ReadUpToTheLimit);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, ReadUpToTheLimit);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &shared.abort);
    curl_easy_perform(curl);  // the outcome is nobody's concern: hits are fire-and-forget
    curl_easy_cleanup(curl);
}

}  // namespace platform
