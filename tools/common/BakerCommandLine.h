#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace bakers {

// The command line every baker takes: one output folder, or --help. Sets `folder` and gives
// nullopt to go on; otherwise the status to exit with, after printing the usage.
std::optional<int> readOutputFolder(int argc, char** argv, void (*printUsage)(std::FILE*),
                                    std::filesystem::path& folder);

double secondsSince(std::chrono::steady_clock::time_point start);

}  // namespace bakers
