#include "support/KilledChild.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace testing_support {
namespace {

// A body that throws must not unwind into the test runner the child inherited, which would go
// on to run the remaining tests a second time.
constexpr int kBodyThrew = 3;

}  // namespace

ChildEnd RunKilledChild(const std::filesystem::path& scratch, const std::function<void()>& body) {
    std::fflush(nullptr);  // what the parent has buffered is written once, by the parent
    const pid_t child = fork();
    if (child < 0) {
        return {.how = std::string("could not be started: ") + std::strerror(errno)};
    }
    if (child == 0) {
        setenv("TMPDIR", scratch.c_str(), 1);
        try {
            body();
        } catch (...) {
            _exit(kBodyThrew);
        }
        _exit(0);
    }
    int status = 0;
    pid_t waited = -1;
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != child) {
        return {.how = std::string("could not be waited for: ") + std::strerror(errno)};
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        return {.killed = true, .how = "was killed"};
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {.returned = true, .how = "returned without being killed"};
    }
    if (WIFEXITED(status)) {
        return {.how = WEXITSTATUS(status) == kBodyThrew
                           ? std::string("threw an exception")
                           : "exited with status " + std::to_string(WEXITSTATUS(status))};
    }
    return {.how = std::string("ended by signal ") + std::to_string(WTERMSIG(status)) + " (" +
                   strsignal(WTERMSIG(status)) + ")"};
}

void KillThisProcess() {
    std::raise(SIGKILL);
    std::abort();  // SIGKILL cannot be caught or ignored; this is never reached
}

}  // namespace testing_support
