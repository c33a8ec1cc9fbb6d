#pragma once

#include <filesystem>
#include <span>

#include "app/CommandLine.h"
#include "platform/settings/Settings.h"

namespace app {

// `slots --report DIR`: writes one tar archive into DIR for a bug report, from the data folder:
// the log, a copy of the saved game (or, when it cannot be opened, its file as it is), the
// current and the last session's recordings, the game's version, and the settings (the data
// folder's, or --config FILE's) with the advert and analytics identifiers left out. Prints the
// archive's name; exit status 1, with the reason, when it cannot be written.
int WriteBugReport(const std::filesystem::path& dataFolder, const CommandLine& options,
                   std::span<const platform::Settings::Key> gameKeys);

}  // namespace app
