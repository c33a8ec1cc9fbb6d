/*
 * Turns the command line into an output folder or an exit status, and measures elapsed time for
 * progress lines.
 */
#include "BakerCommandLine.h"

#include <string_view>

namespace bakers {

std::optional<int> readOutputFolder(int argc, char** argv, void (*printUsage)(std::FILE*),
                                    std::filesystem::path& folder) {
    // Help counts only as the sole argument; with anything beside it, the call falls through to
    // the usage error.
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        printUsage(stdout);
        return 0;
    }
    if (argc != 2 || std::string_view(argv[1]).empty()) {
        printUsage(stderr);
        return 2;
    }
    folder = argv[1];
    return std::nullopt;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace bakers
