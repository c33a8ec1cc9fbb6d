#include "platform/run/RunValue.h"

#include <vector>

namespace platform {
namespace {

// One restart per run value this thread has touched, in the order they were first touched.
std::vector<std::function<void()>>& Restarts() {
    thread_local std::vector<std::function<void()>> restarts;
    return restarts;
}

}  // namespace

void RestartRunValues() {
    // By index, on a copy: a start value whose copy touches a run value not yet seen on this
    // thread adds to the list while it is walked.
    std::vector<std::function<void()>>& restarts = Restarts();
    for (std::size_t i = 0; i < restarts.size(); ++i) {
        const std::function<void()> restart = restarts[i];
        restart();
    }
}

namespace run_detail {

void AddRestart(std::function<void()> restart) {
    Restarts().push_back(std::move(restart));
}

}  // namespace run_detail
}  // namespace platform
