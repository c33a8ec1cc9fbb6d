#include <gtest/gtest.h>

#include "game/machine/MachineFixture.h"

namespace {

using namespace machine_testing;

class GameSceneTest : public MachineFixture {};

TEST_F(GameSceneTest, Smoke) {
    EXPECT_EQ(h->Label("txttotalCredits"), "100000");
    EXPECT_EQ(h->Label("txtTotalWin"), "0");
    EXPECT_EQ(h->Label("txtLevelNumber"), "Level : 1");
    Bet(10, 100);
    SpinAndEvaluate(Losing());
    EXPECT_EQ(Stored(), 99000);
}

}  // namespace
