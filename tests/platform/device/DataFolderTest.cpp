/*
 * Checks how the data folder is chosen and created, and that a failure names the path and the
 * --data-dir option.
 */
#include "platform/device/DataFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/ServiceTestHelpers.h"

namespace platform {
namespace {

using service_tests::ScopedEnv;
using service_tests::WriteWholeFile;
using ::testing::HasSubstr;
using testing_support::TempDir;

TEST(DataFolderTest, PicksTheArgumentThenXdgThenHome) {
    TempDir root;
    // Points the fallback into the temporary folder, so the cases without a usable XDG_DATA_HOME
    // do not create folders in the real home.
    const ScopedEnv home("HOME", (root / "home").string());
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> argument;
        std::optional<std::string> xdg;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"argument wins", root / "given" / "deep", (root / "xdg").string(),
         root / "given" / "deep"},
        {"XDG_DATA_HOME", std::nullopt, (root / "xdg").string(), root / "xdg" / "lucky-reels"},
        {"relative XDG_DATA_HOME is ignored", std::nullopt, "relative/dir",
         root / "home" / ".local" / "share" / "lucky-reels"},
        {"no XDG_DATA_HOME", std::nullopt, std::nullopt,
         root / "home" / ".local" / "share" / "lucky-reels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Resolve is called, since the choice depends on the environment at that
        // moment.
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        std::string error;
        const auto folder = DataFolder::Resolve(c.argument, error);
        ASSERT_TRUE(folder) << error;
        EXPECT_EQ(*folder, c.expected);
        // Resolve also creates the folder with its missing parents: neither "given" nor "deep"
        // existed before the first case.
        EXPECT_TRUE(std::filesystem::is_directory(*folder));
    }
}

TEST(DataFolderTest, FolderThatCannotBeMadeIsNamedInTheError) {
    TempDir root;
    WriteWholeFile(root / "plain-file", "x");
    // One path is a regular file, the other lies below it; neither can become a folder, whatever
    // rights the test runs with.
    for (const auto& path : {root / "plain-file", root / "plain-file" / "sub"}) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(DataFolder::Resolve(path, error));
        EXPECT_THAT(error, HasSubstr("'" + path.string() + "'"));
        EXPECT_THAT(error, HasSubstr("--data-dir"));
    }
}

}  // namespace
}  // namespace platform
