#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/replay/Recording.h"

namespace platform {

// Reads a recording defensively: a file that is not a recording, one of a later format, or one
// whose bytes were cut or changed so that they no longer make sense gives nullopt, with `error`
// saying what is wrong and where (the byte offset, the frame). A recording that merely stops
// after a whole frame (its program was killed) reads, without its end.
class RecordingReader {
  public:
    static std::optional<Recording> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<Recording> Parse(std::string_view bytes, std::string& error);
};

}  // namespace platform
