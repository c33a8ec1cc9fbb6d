#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Sprite.h"

namespace platform {

// Pictures and sounds of the baked asset folder, by resource path without extension
// ("Theme2/ReelObjects/Wild"). A missing path gives no sprite; nothing here throws.
class Resources {
  public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    SpritePtr LoadSprite(std::string_view path);
    // The Ogg Vorbis file of a clip, or none when it is not in the folder.
    std::optional<std::filesystem::path> AudioFile(std::string_view path) const;

    // Reads the pixel size from a PNG's header; false when the file is not a PNG.
    static bool ReadPngSize(const std::filesystem::path& file, int& width, int& height);

  private:
    std::filesystem::path root_;
    std::map<std::string, SpritePtr, std::less<>> cache_;
};

}  // namespace platform
