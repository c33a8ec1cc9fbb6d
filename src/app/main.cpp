/*
 * Turns the command line into options and runs the game with them, returning its exit code; bad
 * arguments exit with 2, a help request with 0.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

#ifndef SLOTS_DEFAULT_ASSET_DIR
#error "SLOTS_DEFAULT_ASSET_DIR must name the baked asset folder"
#endif

int main(int argc, char** argv) {
    // Read before the arguments are parsed, so time measured from it includes the parsing.
    const auto programStart = std::chrono::steady_clock::now();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    std::string error;
    const auto options = app::CommandLine::Parse(arguments, error);
    if (!options) {
        std::fprintf(stderr, "slots: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return app::GameApp(*options, SLOTS_DEFAULT_ASSET_DIR, programStart).Run();
}
