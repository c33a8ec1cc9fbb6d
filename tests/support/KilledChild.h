#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace testing_support {

// How the child of RunKilledChild ended.
struct ChildEnd {
    bool killed = false;    // by SIGKILL: it reached the instant it was to die at
    bool returned = false;  // its body came back without dying
    std::string how;        // for a failure message: "was killed", "exited with status 3", ...
};

// Runs `body` in a forked child that dies as the system ends a program: the body calls
// KillThisProcess() at the instant under test (itself or from a hook); a body that returns ends
// the child normally. The child's temporary folders go under `scratch` (TMPDIR), since a killed
// process never removes its own. Only what the child wrote to files reaches the parent: its
// memory, test failures included, dies with it.
ChildEnd RunKilledChild(const std::filesystem::path& scratch, const std::function<void()>& body);

// Ends this process at once with SIGKILL: no destructor runs, nothing is flushed or closed.
[[noreturn]] void KillThisProcess();

}  // namespace testing_support
