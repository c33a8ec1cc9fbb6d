#pragma once

#include <filesystem>
#include <functional>

#include "app/CommandLine.h"
#include "platform/Services.h"

namespace platform {
class Backend;
}
namespace runtime {
class SessionRecording;
}

namespace app {

// Starts the recording of a run on the backend it is handed, setting `recording` (null: the run
// goes unrecorded); false when the run must not begin (a recording asked for cannot be made).
using RecordingStarter =
    std::function<bool(platform::Backend&, runtime::SessionRecording*& recording)>;

// `slots --headless --auto-spins N`: the real game on the headless backend, played by the
// automatic player at a fixed frame time, with `services` for its run. Prints one line on how
// play ended; the exit status is 0 when the spins were played or the credit ran out.
// `record` (if any) is asked for the run's recording before the run is made; when it refuses,
// nothing is played and the status is 1.
int RunHeadlessPlay(const CommandLine& options, const std::filesystem::path& assets,
                    const platform::ServiceSet& services, const RecordingStarter& record = {});

}  // namespace app
