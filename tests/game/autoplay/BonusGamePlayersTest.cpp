// Automatic play gets through every bonus game on its own: the players of the pick-the-card,
// egg-pick, odd-or-even and number spin games make their fixed choices until the machine takes the
// spin back, and the win is paid once with its ledger entry.
#include <gtest/gtest.h>

#include "game/autoplay/AutoPlayer.h"
#include "game/bonus/BonusGameFixture.h"
#include "game/state/LedgerAudit.h"

namespace {

using namespace bonus_testing;

class BonusGamePlayersTest : public BonusGameFixture {};

TEST_F(BonusGamePlayersTest, EachBonusGameIsPlayedToItsEndAndPaidOnce) {
    struct Case {
        int theme;
        const char* game;
        const char* panel;
    };
    const Case cases[] = {{1, nullptr, "GamePlays0"},
                          {2, nullptr, "GamePlays1"},
                          {1, "odd_or_even", "GamePlays2"},
                          {3, nullptr, "GamePlays3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        OpenFor(c.theme, c.game);
        SpinIntoBonus(c.panel);
        const std::int64_t before = Stored();
        int frames = 0;
        while (!SpinTouchable() && frames < 60 * 120) {
            for (const auto& player : game::AutoPlayer::BonusGamePlayers()) {
                if (player(engine())) {
                    break;
                }
            }
            h->Step();
            ++frames;
        }
        ASSERT_TRUE(SpinTouchable()) << "the game never ended";
        EXPECT_FALSE(h->IsActive(c.panel));
        EXPECT_FALSE(Owing());
        const game::LedgerAudit audit = game::LedgerAudit::Of(h->prefs());
        EXPECT_TRUE(audit.ok());
        EXPECT_EQ(audit.Count("bonus game paid"), 1);
        EXPECT_GE(Stored(), before);
    }
}

}  // namespace
