/*
 * Checks that the capturing log keeps its lines in order and finds fragments within them.
 */
#include "platform/log/CapturedLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CapturedLogTest, KeepsLinesInOrderAndFindsFragments) {
    CapturedLog log;
    log.Write("Here to set level number 2");
    log.Write("second");
    EXPECT_THAT(log.lines(), ::testing::ElementsAre("Here to set level number 2", "second"));
    EXPECT_TRUE(log.contains("level number 2"));
    EXPECT_FALSE(log.contains("level number 3"));
    log.Clear();
    EXPECT_TRUE(log.lines().empty());
    // Any line contains the empty fragment, so false means no line is left.
    EXPECT_FALSE(log.contains(""));
}

}  // namespace
}  // namespace platform
