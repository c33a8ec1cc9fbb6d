#pragma once

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

// `slots --headless --auto-spins N`: the real game on the headless backend, played by the
// automatic player at a fixed frame time. The services must be installed. Prints one line on
// how play ended; the exit status is 0 when the spins were played or the credit ran out.
int RunHeadlessPlay(const CommandLine& options, const std::filesystem::path& assets);

}  // namespace app
