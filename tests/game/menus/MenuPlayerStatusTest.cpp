/*
 * Checks that the menu's level and balance labels follow the stored level and a later credit
 * change, on the first panel as well as on the theme selection behind the play button.
 */
#include <gtest/gtest.h>

#include "game/menus/MenuFixture.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"

namespace {

class MenuPlayerStatusTest : public menu_test::MenuFixture {};

TEST_F(MenuPlayerStatusTest, TheMenuAndTheThemeSelectionShowTheLevelAndTheBalanceAsTheyChange) {
    h.prefs().SetInt(game::CONSTANT::GAME_LEVEL_STRING, 29);
    OpenMenu();
    h.Step();
    EXPECT_TRUE(h.IsActive("txtMenuLevel"));
    EXPECT_EQ(h.Label("txtMenuLevel"), "Level : 29");
    EXPECT_EQ(h.Label("txtMenuBalance"), "100000") << "a first start's balance";

    ASSERT_TRUE(h.Touch("PlayButton"));
    h.Step();
    EXPECT_TRUE(h.IsActive("txtMenuBalance")) << "on the theme selection too";
    game::GLOBAL::LoadBalance();
    // 100000 + 2000 gives the 102000 the label must carry one step later.
    ASSERT_TRUE(game::GLOBAL::ChangeCredit(2000, game::LedgerReason::RewardedVideo));
    h.Step();
    EXPECT_EQ(h.Label("txtMenuBalance"), "102000");
}

}  // namespace
