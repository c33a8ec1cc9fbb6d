/*
 * Checks a random source that answers Range calls from values queued with Push instead of drawing
 * them. A value outside the asked range, or a script that has run out, is recorded in errors() and
 * answered with the range's minimum. With a fallback enabled, draws past the script's end come
 * from a SystemRandom with the given seed.
 */
#include "platform/random/ScriptedRandom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(ScriptedRandomTest, HandsOutTheScriptInOrder) {
    ScriptedRandom random;
    random.Push(3);
    random.Push({0, 4, 1});
    EXPECT_EQ(random.remaining(), 4u);
    EXPECT_EQ(random.Range(0, 5), 3);
    EXPECT_EQ(random.Range(0, 5), 0);
    // An empty range takes nothing from the script, as the real generator draws nothing.
    EXPECT_EQ(random.Range(7, 7), 7);
    // Had Range(7, 7) used up a value, this draw would meet 1, which lies outside 4 to 5.
    EXPECT_EQ(random.Range(4, 5), 4);
    EXPECT_EQ(random.Range(-2, 2), 1);
    EXPECT_EQ(random.remaining(), 0u);
    EXPECT_TRUE(random.errors().empty());
}

TEST(ScriptedRandomTest, WrongOrMissingDrawsAreRecordedAndAnsweredWithTheMinimum) {
    ScriptedRandom random;
    random.Push({5, 9});
    EXPECT_EQ(random.Range(0, 5), 0);  // 5 is the excluded upper bound
    EXPECT_EQ(random.Range(10, 20), 10);
    EXPECT_EQ(random.Range(2, 3), 2);  // nothing left
    EXPECT_THAT(random.errors(),
                ElementsAre(HasSubstr("draw 1 Range(0, 5): the scripted value 5"),
                            HasSubstr("draw 2 Range(10, 20): the scripted value 9"),
                            HasSubstr("draw 3 Range(2, 3): nothing left")));
    random.ClearErrors();
    EXPECT_TRUE(random.errors().empty());
}

TEST(ScriptedRandomTest, FallbackTakesOverWhenTheScriptRunsOut) {
    ScriptedRandom random;
    random.EnableFallback(99);
    random.Push(2);
    EXPECT_EQ(random.Range(0, 3), 2);
    // The scripted 2 must not advance the fallback, so its first draw has to match the first of a
    // fresh generator.
    SystemRandom same(99);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(random.Range(0, 1000), same.Range(0, 1000));
    }
    EXPECT_TRUE(random.errors().empty());
}

}  // namespace
}  // namespace platform
