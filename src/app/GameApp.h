#pragma once

#include <chrono>
#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// The program `slots`: finds its folders, opens the saved game, installs the services, starts
// the SDL front end and runs the game (or takes one offscreen screenshot).
class GameApp {
  public:
    static constexpr const char* kLogFile = "slots.log";
    static constexpr const char* kSettingsFile = "settings.conf";

    GameApp(CommandLine options, std::filesystem::path defaultAssets,
            std::chrono::steady_clock::time_point programStart);

    // The exit status: 0 when the game ended normally, 1 when it could not start or run (the
    // reason has been printed on standard error).
    int Run();

  private:
    CommandLine options_;
    std::filesystem::path defaultAssets_;
    std::chrono::steady_clock::time_point programStart_;
};

}  // namespace app
