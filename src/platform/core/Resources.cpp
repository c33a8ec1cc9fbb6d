/*
 * Turns resource paths into files below the root folder. Pictures are recognised by their PNG
 * header alone, without decoding pixels, and the outcome is cached by path; sounds are looked up
 * on disk at each request.
 */
#include "platform/core/Resources.h"

#include <array>
#include <fstream>

namespace platform {

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

bool Resources::ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> header{};
    // A file that is missing or shorter than 24 bytes fails here, leaving width and height
    // untouched.
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return false;
    }
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (header[i] != signature[i]) {
            return false;
        }
    }
    // PNG stores numbers with the highest byte first, so bytes 00 00 01 00 give 256. Width starts
    // at byte 16 and height at 20, after the signature and the IHDR chunk's length and type.
    auto be32 = [&](std::size_t at) {
        return (static_cast<int>(header[at]) << 24) | (static_cast<int>(header[at + 1]) << 16) |
               (static_cast<int>(header[at + 2]) << 8) | static_cast<int>(header[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

SpritePtr Resources::LoadSprite(std::string_view path) {
    // A hit may hold a null sprite, from an earlier failed load.
    if (auto it = cache_.find(path); it != cache_.end()) {
        return it->second;
    }
    SpritePtr result;
    std::filesystem::path file = root_ / (std::string(path) + ".png");
    int width = 0;
    int height = 0;
    if (ReadPngSize(file, width, height)) {
        auto sprite = std::make_shared<Sprite>();
        const auto slash = path.rfind('/');
        // "Theme2/ReelObjects/Wild" gets the name "Wild"; a path without a slash is used whole.
        sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
        sprite->path = std::string(path);
        sprite->file = std::move(file);
        sprite->width = width;
        sprite->height = height;
        result = std::move(sprite);
    }
    // Failures are stored too, so a picture added to the folder later is not noticed under a path
    // already tried.
    cache_.emplace(std::string(path), result);
    return result;
}

std::optional<std::filesystem::path> Resources::AudioFile(std::string_view path) const {
    std::filesystem::path file = root_ / (std::string(path) + ".ogg");
    // With an error code, a failed file query yields false instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        return file;
    }
    return std::nullopt;
}

}  // namespace platform
