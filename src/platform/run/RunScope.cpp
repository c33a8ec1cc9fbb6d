/*
 * Allows one open run per thread through a thread-local flag, tested before anything is changed.
 * Run values restart before the services are installed, and again before the flag is cleared.
 */
#include "platform/run/RunScope.h"

#include <cstdio>
#include <cstdlib>

#include "platform/run/RunValue.h"

namespace platform {
namespace {

thread_local bool runOpen = false;

}  // namespace

RunScope::RunScope(const ServiceSet& services) {
    if (runOpen) {
        std::fprintf(stderr,
                     "internal error: a second run of the game is opened on a thread that "
                     "plays one already\n");
        std::abort();
    }
    runOpen = true;
    RestartRunValues();
    Services::Install(services);
}

RunScope::~RunScope() {
    RestartRunValues();
    runOpen = false;
}

bool RunScope::open() {
    return runOpen;
}

}  // namespace platform
