#include "platform/run/RunScope.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/Services.h"
#include "platform/log/CapturedLog.h"
#include "platform/run/RunValue.h"
#include "platform/run/SingleInstance.h"

namespace {

thread_local int spins = platform::RunValue(spins, 7);
thread_local std::string board = platform::RunValue(board, std::string("start"));

struct Screen {
    static inline thread_local platform::SingleInstance<Screen> instance;
};

platform::ServiceSet WithLog(platform::Log& log) {
    platform::ServiceSet set;
    set.log = &log;
    return set;
}

// What a run leaves behind never reaches the next one, whether it was set before any run, in
// one, or after one.
TEST(RunScopeTest, RunValuesStartAfreshWhenARunOpensAndWhenItCloses) {
    spins = 1;
    board = "before";
    platform::CapturedLog log;
    {
        platform::RunScope run(WithLog(log));
        EXPECT_EQ(spins, 7);
        EXPECT_EQ(board, "start");
        spins = 2;
        board = "during";
    }
    EXPECT_EQ(spins, 7);
    EXPECT_EQ(board, "start");
    EXPECT_EQ(platform::Services::current().log, nullptr) << "the closed run's services are gone";
}

// Each thread plays its own run: one thread's values and services are not another's.
TEST(RunScopeTest, AnotherThreadHasItsOwnValuesAndServices) {
    platform::CapturedLog mine;
    platform::CapturedLog theirs;
    platform::RunScope run(WithLog(mine));
    spins = 100;
    std::thread other([&] {
        EXPECT_EQ(spins, 7);
        EXPECT_EQ(platform::Services::current().log, nullptr);
        platform::RunScope own(WithLog(theirs));
        spins = 200;
        platform::LogLine("theirs");
    });
    other.join();
    platform::LogLine("mine");
    EXPECT_EQ(spins, 100);
    EXPECT_TRUE(mine.contains("mine"));
    EXPECT_FALSE(mine.contains("theirs"));
    EXPECT_TRUE(theirs.contains("theirs"));
}

TEST(RunScopeTest, ASecondRunOnTheSameThreadStopsTheProgram) {
    platform::CapturedLog log;
    EXPECT_DEATH(
        {
            platform::RunScope first(WithLog(log));
            platform::RunScope second(WithLog(log));
        },
        "a second run of the game is opened on a thread that plays one already");
}

// A copy that took over stays named when the one it replaced goes away.
TEST(SingleInstanceTest, ClearedOnlyByTheOneItNames) {
    Screen first;
    Screen second;
    Screen::instance.Set(&first);
    Screen::instance.Set(&second);
    Screen::instance.ClearIfStillMe(&first);
    EXPECT_EQ(Screen::instance, &second);
    Screen::instance.ClearIfStillMe(&second);
    EXPECT_EQ(Screen::instance, nullptr);
}

}  // namespace
