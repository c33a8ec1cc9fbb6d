#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// `slots --replay FILE [--data-dir DIR] [--headless]`: plays a recording again on a fresh store
// made from its copy (in DIR, which must hold no saved game yet, or in a temporary folder that is
// removed afterwards), with its seed and settings, its clock readings and no network, in a window
// or headless as fast as it runs. Prints what agreed and the first frame that differs. Exit
// status: 0 when everything agrees, 1 when something differs, 2 when the file cannot be replayed
// at all (not a recording, damaged, or from a later format).
int RunReplay(const CommandLine& options, const std::filesystem::path& assets);

}  // namespace app
