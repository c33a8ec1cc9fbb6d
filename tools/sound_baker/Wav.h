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

// Writes 16-bit PCM at the synthesis rate: both channels, or their average when `stereo` is
// false. Written next to the target and renamed, so an interrupted bake leaves no truncated
// clip. Returns the size of the file in bytes.
std::uintmax_t writeWav(const std::filesystem::path& file, const StereoBuffer& buffer, bool stereo);

}  // namespace sound
