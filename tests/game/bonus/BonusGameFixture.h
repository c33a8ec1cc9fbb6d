#pragma once

// A bonus game reached the way a player reaches it: the machine screen of a theme, a spin that
// stops on three bonus symbols and pays nothing else, the bonus popup, and the panel the theme
// opens three seconds later.

#include <gtest/gtest.h>

#include <string>

#include "game/machine/MachineFixture.h"
#include "game/state/OwedCredits.h"
#include "game/state/StoredKeys.h"
#include "platform/settings/Settings.h"

namespace bonus_testing {

using namespace machine_testing;

inline constexpr int kPanelFrame = kGridFrame + 180;  // the bonus popup's three seconds

class BonusGameFixture : public MachineFixture {
  protected:
    static constexpr std::int64_t kBalance = 100000;

    // The machine of `theme`, opening `game` (a settings value) for it when given.
    void OpenFor(int theme, const char* game = nullptr, std::int64_t balance = kBalance,
                 Harness::Options options = {}) {
        Open(
            theme, balance, kSeed,
            [theme, game](Harness& harness) {
                if (game != nullptr) {
                    harness.settings().Set("bonus.theme" + std::to_string(theme), game);
                }
            },
            options);
    }

    // Spins with one payline at `bet` onto three bonus symbols and runs until `panel` opens.
    void SpinIntoBonus(const std::string& panel, int bet = 100) {
        Bet(1, bet);
        RiggedGrid grid = Losing();
        grid.cells[1][0] = CONSTANT::BONUS;
        grid.cells[1][1] = CONSTANT::BONUS;
        grid.cells[1][2] = CONSTANT::BONUS;
        SpinAndEvaluate(grid);
        ASSERT_TRUE(PopupShown(1));
        RunToFrame(kPanelFrame);
        ASSERT_TRUE(h->IsActive(panel)) << panel << " did not open";
        ASSERT_FALSE(machine().IsGameSceneactive);
    }

    std::int64_t Owed() { return h->prefs().GetLong(game::stored_keys::BONUS_WIN, 0); }
    bool Owing() { return h->prefs().HasKey(game::stored_keys::BONUS_WIN); }

    // After a game that announces its win: the popup's message, then its button, then the
    // machine's own end of the spin; finally the machine spins again.
    void ExpectWinPopupThenMachineSpins(std::int64_t win) {
        ASSERT_TRUE(h->IsActive("winPopUp"));
        EXPECT_EQ(h->Label("txtMessage"),
                  "Congratulations!!!\n You Win " + std::to_string(win) + " Extra Credits");
        ASSERT_TRUE(h->Touch("hideBounsPopup"));
        ExpectMachineSpinsAgain();
    }
    void ExpectMachineSpinsAgain() {
        RunUntil([this] { return SpinTouchable(); }, 5.0);
        const std::int64_t before = Stored();
        Bet(1, 100);
        SpinAndEvaluate(Losing());
        EXPECT_EQ(Stored(), before - 100);
        RunUntil([this] { return SpinTouchable(); }, 5.0);
    }
};

}  // namespace bonus_testing
