#pragma once

#include <filesystem>

#include "app/CommandLine.h"
#include "platform/Services.h"

namespace app {

// `slots --headless --auto-spins N`: the real game on the headless backend, played by the
// automatic player at a fixed frame time, with `services` for its run. Prints one line on how
// play ended; the exit status is 0 when the spins were played or the credit ran out.
int RunHeadlessPlay(const CommandLine& options, const std::filesystem::path& assets,
                    const platform::ServiceSet& services);

}  // namespace app
