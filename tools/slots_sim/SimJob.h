#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "SpinCounts.h"

namespace sim {

struct JobOrder {
    std::filesystem::path dataDir;
    std::filesystem::path assets;
    std::int64_t spins = 0;
    int lines = 0;
    int bet = 0;
    int theme = 1;
    std::uint64_t seed = 0;
};

struct JobResult {
    bool played = false;  // the spins were played; otherwise `message` says why not
    std::string message;
    SpinCounts counts;
};

// A fresh store is staked with this balance, so that no run ends for want of credit, and with
// the level at which the theme opens.
inline constexpr std::int64_t STAKE = 1'000'000'000'000'000;

// Plays one job in this process: the real game's scenes, store and rules on the headless
// backend, driven by the game's automatic player at its fixed frame time. `onSpin` gets the
// spins played so far after each spin. The game's state belongs to the thread that plays it,
// so jobs on different threads play side by side.
JobResult RunJob(const JobOrder& order, const std::function<void(std::int64_t)>& onSpin);

}  // namespace sim
