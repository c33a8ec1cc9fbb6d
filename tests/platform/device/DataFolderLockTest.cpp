/*
 * Checks that a data folder has one holder at a time and that the refusal names the folder and the
 * --data-dir option.
 */
#include "platform/device/DataFolderLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"

namespace platform {
namespace {

using ::testing::HasSubstr;
using testing_support::TempDir;

TEST(DataFolderLockTest, ASecondHolderIsRefusedWithTheFolderNamedUntilTheFirstLetsGo) {
    TempDir folder;
    std::string error;
    std::string warning;
    auto first = DataFolderLock::Acquire(folder.path(), error, warning);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(warning, "");

    // Both attempts come from the same process, so a lock that kept out other processes alone
    // would not pass.
    EXPECT_EQ(DataFolderLock::Acquire(folder.path(), error, warning), nullptr);
    EXPECT_THAT(error, HasSubstr("'" + folder.path().string() + "' is in use by another copy"));
    EXPECT_THAT(error, HasSubstr("--data-dir"));

    // Destroying the lock object is what frees the folder.
    first.reset();
    error.clear();
    EXPECT_TRUE(DataFolderLock::Acquire(folder.path(), error, warning)) << error;
}

}  // namespace
}  // namespace platform
