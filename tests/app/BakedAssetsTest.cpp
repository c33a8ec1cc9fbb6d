// The list the game checks its asset folder against at start, held against what the build baked:
// every listed file is baked, and every folder the build bakes into is checked at start. (Folders,
// not files: a build folder may keep a picture that a later catalogue renamed.) The web page's own
// pictures (WebPage/: its icons, the turn picture) are served beside the page, not loaded by the
// game, so the start check rightly leaves them out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "game/scenes/AssetList.h"

namespace {

TEST(BakedAssetsTest, TheStartCheckCoversWhatTheBuildBakes) {
    const char* folder = std::getenv("SLOTS_ASSET_DIR");
    ASSERT_NE(folder, nullptr) << "SLOTS_ASSET_DIR names the baked asset folder";
    std::set<std::string> baked;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".png" || extension == ".ogg")) {
            baked.insert(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    const auto list = game::assets::RequiredAssetFiles();
    const std::set<std::string> required(list.begin(), list.end());
    EXPECT_EQ(required.size(), list.size()) << "a file is listed twice";
    for (const std::string& file : required) {
        EXPECT_TRUE(baked.contains(file)) << file << " is required but not baked";
    }
    std::set<std::filesystem::path> checkedFolders;
    for (const std::string& file : required) {
        checkedFolders.insert(std::filesystem::path(file).parent_path());
    }
    for (const std::string& file : baked) {
        if (file.starts_with("WebPage/")) {
            continue;
        }
        EXPECT_TRUE(checkedFolders.contains(std::filesystem::path(file).parent_path()))
            << file << " is baked into a folder that the start check skips";
    }
}

}  // namespace
