#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// A picture from the baked asset folder. The engine only knows where it is and how big it is;
// a backend turns it into whatever it draws with the first time it is drawn.
struct Sprite {
    std::string name;            // the last part of its resource path ("Wild")
    std::string path;            // resource path without extension ("Theme2/ReelObjects/Wild")
    std::filesystem::path file;  // the PNG on disk
    int width = 0;               // pixels
    int height = 0;              // pixels
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform
