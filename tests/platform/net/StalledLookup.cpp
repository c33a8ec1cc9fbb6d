#include "platform/net/StalledLookup.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

std::atomic<int> StalledLookup::entered{0};
std::atomic<bool> StalledLookup::released{false};

}  // namespace testing_support

// Found before the C library's by every lookup in this program, libcurl's resolver thread
// included.
extern "C" int getaddrinfo(const char* __restrict name, const char* __restrict service,
                           const addrinfo* __restrict hints, addrinfo** __restrict found) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto real = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    using testing_support::StalledLookup;
    if (name != nullptr && testing_support::kStalledHost == name) {
        ++StalledLookup::entered;
        // Preloaded into the real program, this tells the script that drives it.
        if (const char* mark = std::getenv("SLOTS_STALLED_LOOKUP_MARK")) {
            const int file = open(mark, O_WRONLY | O_CREAT, 0600);
            if (file >= 0) {
                close(file);
            }
        }
        // A real stalled resolver gives up after its own time-outs; half a minute here, as a
        // common resolver set-up would, unless the test lets go sooner.
        for (int waited = 0; waited < 3000 && !StalledLookup::released; ++waited) {
            usleep(10000);
        }
        return EAI_AGAIN;
    }
    return real(name, service, hints, found);
}
