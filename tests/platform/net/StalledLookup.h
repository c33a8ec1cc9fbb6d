#pragma once

#include <atomic>
#include <string_view>

namespace testing_support {

// A host whose name lookup never ends while a test holds it stalled: this test program's own
// getaddrinfo (StalledLookup.cpp) stands in for the C library's and hangs on this one name, as a
// resolver does when its DNS server drops every question. Every other name is looked up as
// usual. Nothing leaves the machine. Built as a library of its own too, to preload into the
// real program; there it creates the file SLOTS_STALLED_LOOKUP_MARK names when a lookup stalls.
inline constexpr std::string_view kStalledHost = "stalled-lookup.test";

struct StalledLookup {
    static std::atomic<int> entered;    // lookups of kStalledHost begun
    static std::atomic<bool> released;  // lookups under way end (failing) once this is set
};

}  // namespace testing_support
