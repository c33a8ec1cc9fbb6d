#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "sound_meter/Audio.h"

namespace meter {

// Decodes a whole Ogg Vorbis file as a player's device gets it: every channel, cut to the
// exact length the stream gives. nullopt, with `error` saying why, when it cannot.
std::optional<Audio> readOggVorbis(const std::filesystem::path& file, std::string& error);

}  // namespace meter
