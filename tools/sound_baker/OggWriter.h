#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#include "Mix.h"

namespace sound {

// Any failure that must stop the bake; main prints the message and exits non-zero.
class SoundError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Encodes a clip as Ogg Vorbis at `quality` (the encoder's scale, -1 to 10): both channels, or
// their average when `stereo` is false. The stream ends on the clip's exact last frame, so a
// loop decodes to its full length and joins itself. The same clip always gives the same bytes.
// Written next to the target and renamed, so an interrupted bake leaves no truncated clip.
// Returns the size of the file in bytes.
std::uintmax_t writeOggVorbis(const std::filesystem::path& file, const StereoBuffer& buffer,
                              bool stereo, double quality);

}  // namespace sound
