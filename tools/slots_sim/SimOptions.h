#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct SimOptions {
    std::int64_t spins = 0;
    int lines = 0;
    int bet = 0;  // per line; the machine plays the nearest bet its level allows at or below
    int theme = 1;
    std::uint64_t seed = 0;
    std::optional<std::filesystem::path> dataDir;  // default: a temporary folder, removed
    int jobs = 1;
    bool help = false;
};

// Reads the command line; false with a one-line `error` when it is not usable.
bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options, std::string& error);

extern const char* const SIM_USAGE;

}  // namespace sim
