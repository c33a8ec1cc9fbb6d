/*
 * Runs a small HTTP server on a thread of its own, so that a test can see what a client requests
 * and how it copes with bad answers. Serve accepts one connection at a time and passes it to
 * Handle, which records the GET target and then replies, streams without end or stays silent, as
 * answer_ says. The test thread reads the recorded targets through WaitForTargets, under the same
 * mutex. QueryValue and QueryKeys then take such a target apart.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

LoopbackHttpServer::LoopbackHttpServer(Answer answer) : answer_(answer) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system hands out a free port
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) ||
        listen(listener_, 16) != 0) {
        std::abort();
    }
    socklen_t length = sizeof address;
    // Reads back the port that the bind chose. The socket already listens, so a client may connect
    // before the thread first polls.
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping_ = true;
    // The join comes before held_ and listener_ are touched: once the server thread has ended,
    // nothing else uses them and no lock is needed.
    thread_.join();
    for (const int client : held_) {
        close(client);
    }
    close(listener_);
}

void LoopbackHttpServer::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit brings the loop back to stopping_ even when no client connects.
        if (poll(&waiting, 1, 20) <= 0) {
            continue;
        }
        const int client = accept(listener_, nullptr, nullptr);
        if (client >= 0) {
            ++connections_;
            Handle(client);
        }
    }
}

void LoopbackHttpServer::Handle(int client) {
    if (answer_ == Answer::Never) {
        // The request is left unread and the socket open until the destructor, so the client sees
        // neither a reply nor a close.
        held_.push_back(client);
        return;
    }
    std::string request;
    char buffer[4096];
    // Searches all that has arrived, because the blank line that ends the headers may be split
    // between two reads.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, 2000) <= 0) {
            break;
        }
        const ssize_t got = read(client, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        request.append(buffer, static_cast<std::size_t>(got));
    }
    if (request.starts_with("GET ")) {
        const std::size_t end = request.find(' ', 4);
        std::lock_guard lock(mutex_);
        // For "GET /a?x=1 HTTP/1.1" the second space is at 10, so 6 characters from 4 give
        // "/a?x=1". Stored before the reply goes out, so a client that has its answer is already
        // recorded.
        targets_.push_back(request.substr(4, end - 4));
    }
    if (answer_ == Answer::EndlessBody || answer_ == Answer::EndlessHeaders) {
        AnswerWithoutEnd(client);
        close(client);
        arrived_.notify_all();
        return;
    }
    constexpr char kReply[] = "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n";
    [[maybe_unused]] const ssize_t sent = write(client, kReply, sizeof kReply - 1);
    close(client);
    arrived_.notify_all();
}

void LoopbackHttpServer::AnswerWithoutEnd(int client) {
    // Without a Content-Length the body ends only when the connection closes; the other start
    // lacks the blank line, so its headers never finish.
    const std::string start = answer_ == Answer::EndlessBody
                                  ? "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n"
                                  : "HTTP/1.1 200 OK\r\n";
    std::string chunk;
    // Only whole pieces are added, so a repeated chunk begins on a fresh header line: 2979 lines
    // of 22 bytes make 65538.
    while (chunk.size() < 64 * 1024) {
        chunk += answer_ == Answer::EndlessBody ? "0123456789abcdef" : "X-Filler: 0123456789\r\n";
    }
    std::string pending = start;
    while (!stopping_) {
        pollfd writable{client, POLLOUT, 0};
        if (poll(&writable, 1, 20) <= 0) {
            continue;
        }
        // poll reports these two states though only POLLOUT was asked for.
        if ((writable.revents & (POLLERR | POLLHUP)) != 0) {
            closedByClient_ = true;
            return;
        }
        // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise
        // SIGPIPE could end the test program.
        const ssize_t sent = send(client, pending.data(), pending.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            closedByClient_ = true;
            return;
        }
        bytesSent_ += static_cast<std::size_t>(sent);
        // A send may take only part of the data; the rest stays at the front for the next round.
        pending.erase(0, static_cast<std::size_t>(sent));
        if (pending.empty()) {
            pending = chunk;
        }
    }
}

std::vector<std::string> LoopbackHttpServer::WaitForTargets(std::size_t count,
                                                            std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    // The count covers all targets since the server started, not new ones. When patience runs out,
    // the shorter list is returned without an error.
    arrived_.wait_for(lock, patience, [&] { return targets_.size() >= count; });
    return targets_;
}

namespace {

std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "a%20b+c" becomes "a b c"; a '%' with fewer than two characters after it is kept as it
        // is.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> Pairs(const std::string& target) {
    std::vector<std::pair<std::string, std::string>> pairs;
    const std::size_t question = target.find('?');
    if (question == std::string::npos) {
        return pairs;
    }
    std::size_t at = question + 1;
    // "/p?a=1&b" gives a = "1" and b = "". With <= a trailing '&' still yields a last pair with an
    // empty key. Only values are decoded, keys stay as sent.
    while (at <= target.size()) {
        std::size_t end = target.find('&', at);
        if (end == std::string::npos) {
            end = target.size();
        }
        const std::string piece = target.substr(at, end - at);
        const std::size_t equals = piece.find('=');
        pairs.emplace_back(piece.substr(0, equals),
                           equals == std::string::npos ? "" : Decode(piece.substr(equals + 1)));
        at = end + 1;
    }
    return pairs;
}

}  // namespace

// The first of several equal keys wins, and the marker tells a missing key from one with an empty
// value.
std::string QueryValue(const std::string& target, const std::string& key) {
    for (const auto& [k, v] : Pairs(target)) {
        if (k == key) {
            return v;
        }
    }
    return "<absent>";
}

std::vector<std::string> QueryKeys(const std::string& target) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : Pairs(target)) {
        keys.push_back(k);
    }
    return keys;
}

}  // namespace testing_support
