#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace service_tests {

// The user a root test drops to, so that file permissions apply to it as they do to players.
inline constexpr uid_t kOrdinaryUser = 65534;  // "nobody"

inline bool RunningAsRoot() {
    return geteuid() == 0;
}

// Hands `path` (and all below it) to the user that AsOrdinaryUser() becomes; nothing to do
// when the tests do not run as root.
inline void GiveToOrdinaryUser(const std::filesystem::path& path) {
    if (!RunningAsRoot()) {
        return;
    }
    if (lchown(path.c_str(), kOrdinaryUser, kOrdinaryUser) != 0) {
        std::perror("lchown");
    }
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path))) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser) != 0) {
                std::perror("lchown");
            }
        }
    }
}

// In a child: root may write anywhere, so it gives up its rights before a permission test.
inline void BecomeOrdinaryUser() {
    if (RunningAsRoot() &&
        (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)) {
        _exit(100);
    }
}

// In a child: no file may grow past `bytes`, as on a disk that is full; writes past it fail
// (EFBIG) instead of ending the process.
inline void LimitFileSize(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        _exit(101);
    }
}

struct ChildResult {
    int status = -1;  // exit status, or -1 when the child did not exit normally
    std::string text;
};

// Runs `body` in a forked child, so rights given up or limits set end with it; the text it
// returns comes back through a pipe.
inline ChildResult RunInChild(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        const std::string text = body();
        const char* at = text.data();
        std::size_t left = text.size();
        while (left > 0) {
            const ssize_t n = write(fds[1], at, left);
            if (n <= 0) {
                break;
            }
            at += n;
            left -= static_cast<std::size_t>(n);
        }
        close(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    ChildResult result;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace service_tests
