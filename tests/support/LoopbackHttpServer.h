#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A tiny HTTP server on 127.0.0.1 for tests, on a free port it picks itself. It keeps the
// request target ("/collect?v=1...") of every GET and answers 204, or, when told to stay
// silent, takes the connection and never answers (a server that hangs), or answers without end
// (a body, or headers, that never stop) until the client closes the connection.
class LoopbackHttpServer {
  public:
    enum class Answer { NoContent, Never, EndlessBody, EndlessHeaders };
    explicit LoopbackHttpServer(Answer answer = Answer::NoContent);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    std::string baseAddress() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Waits until `count` requests have arrived (or the time is up) and returns all so far.
    std::vector<std::string> WaitForTargets(std::size_t count, std::chrono::milliseconds patience);
    std::size_t connections() const { return connections_.load(); }
    // Bytes of endless answers written so far, and whether the client has closed on one.
    std::size_t bytesSent() const { return bytesSent_.load(); }
    bool closedByClient() const { return closedByClient_.load(); }

  private:
    void Serve();
    void Handle(int client);
    void AnswerWithoutEnd(int client);

    Answer answer_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> connections_{0};
    std::atomic<std::size_t> bytesSent_{0};
    std::atomic<bool> closedByClient_{false};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::string> targets_;  // guarded by mutex_
    std::vector<int> held_;             // silent connections, closed at the end
    std::thread thread_;
};

// The value of `key` in the query of a request target, percent-decoded; "<absent>" if none.
std::string QueryValue(const std::string& target, const std::string& key);
// The keys of the query, in order.
std::vector<std::string> QueryKeys(const std::string& target);

}  // namespace testing_support
