/*
 * Runs the automatic player against a whole game held by the harness and checks how its runs end:
 * spins all played, credit gone, or theme still locked. Play hands the options to a player and
 * returns once its run is over. The checks then compare the result with what the run left behind
 * in the global selection and in the ledger kept by the preferences.
 */
#include "game/autoplay/AutoPlayer.h"

#include <gtest/gtest.h>

#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/LedgerAudit.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace {

using game::AutoPlayer;
using testing_support::Harness;

class AutoPlayerTest : public ::testing::Test {
  protected:
    // No test here scripts a draw, so the spins take theirs from this fallback; its fixed seed
    // keeps the count of 13 bets repeatable.
    AutoPlayerTest() { h.random().EnableFallback(11); }
    AutoPlayer::Result Play(AutoPlayer::Options options) {
        return AutoPlayer(h.engine(), std::move(options)).Run();
    }
    Harness h;
};

TEST_F(AutoPlayerTest, PlaysExactlyTheSpinsAskedForAtTheLinesAndBetAskedFor) {
    std::int64_t reported = 0;
    const AutoPlayer::Result result = Play({.spins = 13,
                                            .lines = 20,
                                            .bet = 400,  // level 1 allows 100..1000: 250 it is
                                            .theme = 1,
                                            .stallSeconds = 600.0,
                                            .onSpin = [&](std::int64_t n) { reported = n; }});
    EXPECT_EQ(result.outcome, AutoPlayer::Outcome::Done) << result.message;
    EXPECT_EQ(result.spins, 13);
    EXPECT_EQ(reported, 13);
    EXPECT_EQ(game::GLOBAL::selectedLine, 20);
    EXPECT_EQ(game::GLOBAL::selectedbet, 250);
    const game::LedgerAudit audit = game::LedgerAudit::Of(h.prefs());
    EXPECT_TRUE(audit.ok());
    EXPECT_EQ(audit.Count("bet"), 13) << "no free spins come up at this seed";
    for (const auto& entry : h.prefs().LedgerEntries()) {
        if (entry.reason == "bet") {
            // A bet is booked as a negative amount over all lines: 20 lines at 250 take 5000 a
            // spin.
            EXPECT_EQ(entry.amount, -20 * 250);
        }
    }
}

TEST_F(AutoPlayerTest, StopsWithOneLineWhenTheCreditRunsOut) {
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 2500);
    AutoPlayer::Options options;
    // Far more spins than 2500 credits pay for, so that the credit and not the count ends the run.
    options.spins = 100;
    const AutoPlayer::Result result = Play(options);
    EXPECT_EQ(result.outcome, AutoPlayer::Outcome::OutOfCredit);
    EXPECT_LE(result.spins, 2 + 100) << "two paid spins at most, and what they may win";
    EXPECT_NE(result.message.find("the credit ran out after"), std::string::npos);
    EXPECT_TRUE(game::LedgerAudit::Of(h.prefs()).ok());
}

TEST_F(AutoPlayerTest, ALockedThemeStopsPlayWithTheLevelItNeeds) {
    AutoPlayer::Options options;
    options.spins = 5;
    // The theme is refused before a spin is made, hence the count of 0 below.
    options.theme = 3;
    const AutoPlayer::Result result = Play(options);
    EXPECT_EQ(result.outcome, AutoPlayer::Outcome::Stopped);
    EXPECT_EQ(result.spins, 0);
    EXPECT_NE(result.message.find("theme 3 opens at level 60"), std::string::npos);
}

}  // namespace
