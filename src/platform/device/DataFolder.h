#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the game keeps its store, log, settings and device id.
class DataFolder {
  public:
    static constexpr const char* kAppFolderName = "lucky-reels";

    // The folder given with --data-dir, else $XDG_DATA_HOME/lucky-reels, else
    // ~/.local/share/lucky-reels; created when missing. nullopt, with `error` saying which folder
    // and why, when it cannot be made or is not a folder.
    static std::optional<std::filesystem::path> Resolve(
        const std::optional<std::filesystem::path>& dataDirArgument, std::string& error);
};

}  // namespace platform
