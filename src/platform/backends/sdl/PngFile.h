#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace platform {

// Writes `surface` as a PNG to `file`. The picture is encoded in memory first and then written
// with every write checked, the close included, so a file that cannot take it (a full disk,
// /dev/full) is an error naming the file, never a reported success with a cut-off picture.
bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace platform
