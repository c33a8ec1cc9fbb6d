/*
 * Checks how asset paths without extensions are turned into sprites and sound files, and that
 * whatever cannot be used gives null or an empty optional instead of an error. The fixture writes
 * small files into a temporary folder, and the tests then ask for them by relative path. Pictures
 * need only a valid header, since no pixels are read here.
 */
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace engine_test {
namespace {

using platform::Resources;

// The first 24 bytes of a PNG, all a size is read from.
std::string PngHeader(int width, int height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is passed because the text begins with zero bytes, at which a plain literal would
    // end. With the 8-byte signature this makes 16 bytes; width and height add 4 each.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (int value : {width, height}) {
        // Highest byte first, as PNG stores its numbers: 120 becomes 00 00 00 78.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xff);
        }
    }
    return bytes;
}

class ResourcesTest : public ::testing::Test {
  protected:
    // Must be declared before the resources, which take its path while being constructed.
    testing_support::TempDir assets;
    Resources resources{assets.path()};

    void Write(const std::string& relative, const std::string& bytes) {
        const std::filesystem::path file = assets / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test loads them. Binary mode keeps the line ends in the PNG signature as they are.
        std::ofstream(file, std::ios::binary) << bytes;
    }
};

TEST_F(ResourcesTest, APictureIsFoundByItsPathWithoutExtensionAndAnythingElseGivesNoSprite) {
    Write("Theme2/ReelObjects/Wild.png", PngHeader(120, 90));
    Write("Theme2/ReelObjects/Text.png", "not a picture at all, though long enough");
    // 20 bytes hold the signature and the width but end before the height.
    Write("Theme2/ReelObjects/Cut.png", PngHeader(120, 90).substr(0, 20));
    Write("Theme2/ReelObjects/Empty.png", PngHeader(0, 90));
    std::filesystem::create_directories(assets / "Theme2/ReelObjects/Folder.png");

    const platform::SpritePtr wild = resources.LoadSprite("Theme2/ReelObjects/Wild");
    ASSERT_NE(wild, nullptr);
    EXPECT_EQ(wild->name, "Wild");
    EXPECT_EQ(wild->path, "Theme2/ReelObjects/Wild");
    EXPECT_EQ(wild->width, 120);
    EXPECT_EQ(wild->height, 90);
    // Compares pointers, so a second load has to return the same sprite object and not an equal
    // one.
    EXPECT_EQ(resources.LoadSprite("Theme2/ReelObjects/Wild"), wild) << "one sprite per picture";

    // The path with ".png" fails because the extension is added to whatever is given, and no
    // "Wild.png.png" exists.
    for (const char* path :
         {"Theme2/ReelObjects/Missing", "Theme9/ReelObjects/Wild", "Theme2/ReelObjects/Text",
          "Theme2/ReelObjects/Cut", "Theme2/ReelObjects/Empty", "Theme2/ReelObjects/Folder",
          "Theme2/ReelObjects/Wild.png", ""}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resources.LoadSprite(path), nullptr);
    }
}

TEST_F(ResourcesTest, ASoundIsAnOggFileOfTheFolderOrNone) {
    Write("Sounds/Spin.ogg", "OggS");
    Write("Sounds/Old.wav", "RIFF");
    std::filesystem::create_directories(assets / "Sounds/Folder.ogg");
    const std::optional<std::filesystem::path> spin = resources.AudioFile("Sounds/Spin");
    ASSERT_TRUE(spin.has_value());
    EXPECT_EQ(*spin, assets / "Sounds/Spin.ogg");
    // A wrong extension does not count, and neither does a folder whose name ends in ".ogg".
    for (const char* path : {"Sounds/Missing", "Sounds/Old", "Sounds/Folder"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(resources.AudioFile(path).has_value());
    }
}

// Does without the fixture, whose temporary folder would exist.
TEST(ResourcesWithoutAFolderTest, AMissingAssetFolderGivesNoSpriteAndNoSound) {
    Resources resources(std::filesystem::temp_directory_path() / "no-assets-here");
    EXPECT_EQ(resources.LoadSprite("Theme1/ReelObjects/Object1"), nullptr);
    EXPECT_FALSE(resources.AudioFile("Sounds/Spin").has_value());
}

}  // namespace
}  // namespace engine_test
