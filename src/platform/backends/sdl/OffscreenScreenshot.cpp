#include "platform/backends/sdl/OffscreenScreenshot.h"

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/SdlBackend.h"
#include "platform/core/Engine.h"

namespace platform {

bool OffscreenScreenshot::Take(Engine& engine, SdlBackend& backend, double seconds,
                               const std::filesystem::path& file, std::string& error) {
    if (!backend.offscreen()) {
        error = "screenshots are taken by an offscreen backend, not a window";
        return false;
    }
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        error = "cannot write the screenshot '" + file.string() + "': the folder '" +
                folder.string() + "' does not exist; create it or pick another file";
        return false;
    }
    // Counted like the game's waits: at 60 fps, 1.5 s is frame 90, so the picture shows the
    // state after that many frames have run.
    const float frameSeconds = backend.fixedFrameSeconds();
    const long frames = std::max(1L, std::lround(seconds / static_cast<double>(frameSeconds)));
    for (long i = 0; i < frames && !engine.quitRequested(); ++i) {
        engine.Step();
    }
    return backend.SavePng(file, error);
}

}  // namespace platform
