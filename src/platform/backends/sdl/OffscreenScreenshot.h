#pragma once

#include <filesystem>
#include <string>

namespace platform {

class Engine;
class SdlBackend;

// A picture of the game without a display: runs real frames on an offscreen backend for a span
// of game time at its fixed frame time, then writes the last frame as a PNG.
class OffscreenScreenshot {
  public:
    // `seconds` of game time (at least one frame). False, with `error` saying what to do, when
    // the backend is not offscreen or the file cannot be written.
    static bool Take(Engine& engine, SdlBackend& backend, double seconds,
                     const std::filesystem::path& file, std::string& error);
};

}  // namespace platform
