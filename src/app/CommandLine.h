#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/state/SceneNames.h"

namespace app {

// What the player (or a script) asked for on the command line of `slots`.
struct CommandLine {
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> config;
    std::optional<std::filesystem::path> assets;
    std::optional<std::uint64_t> seed;
    std::optional<int> theme;  // 1..3
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool software = false;
    bool drawEverything = false;
    bool fixedStep = false;  // game time 1/60 s a frame in the window, as offscreen
    std::optional<std::filesystem::path> screenshot;
    double after = 2.0;  // seconds of game time before the screenshot
    std::string scene = game::MAIN_MENU_SCENE;
    std::optional<std::filesystem::path> frameLog;
    std::optional<std::string> printObjectPosition;
    bool help = false;
    // Automatic play without a window.
    bool headless = false;
    std::optional<std::int64_t> autoSpins;
    std::optional<int> lines;  // 1..20
    std::optional<int> bet;    // credits per line
    // Print the ledger of the saved game and check it.
    bool ledger = false;
    // Also write this session's recording to this file (one is always kept in the data folder).
    std::optional<std::filesystem::path> record;
    // Play this recording again and compare it (its seed, settings and store come with it).
    std::optional<std::filesystem::path> replay;
    // Write a bug-report archive into this folder.
    std::optional<std::filesystem::path> report;

    // The theme a window session opens with: the one asked for, theme 1 when the machine itself
    // opens, or 0 when the menu's theme selection will choose it.
    int StartTheme() const { return theme || scene == game::GAME_SCENE ? theme.value_or(1) : 0; }
    // Print the games the saved game recorded and check them against the ledger.
    bool history = false;
    std::optional<int> last;  // spins to print, newest last

    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 180;
    static constexpr int kMaxSide = 16384;
    static constexpr double kMaxAfterSeconds = 3600.0;
    static constexpr std::int64_t kMaxAutoSpins = 1'000'000'000;
    static constexpr int kDefaultHistoryLines = 20;

    // The arguments after the program name. nullopt, with `error` saying what was wrong and
    // what to do, for anything it does not understand.
    static std::optional<CommandLine> Parse(std::span<const std::string_view> arguments,
                                            std::string& error);
    static std::string Usage();
};

}  // namespace app
