// The machine's words to the player that wait for a touch, and the level bar's progress figure.
#include <gtest/gtest.h>

#include "game/machine/MachineFixture.h"
#include "game/progression/LevelBarReadout.h"
#include "game/progression/ProgressBar.h"

namespace {

using namespace machine_testing;

// PlayFreeSpinRun returns with the result popup still open, so a test has to touch its continue
// button before it can start another run.
class PlayerGuidanceTest : public MachineFixture {
  protected:
    // Three scatters, then five free spins on `grid`.
    void PlayFreeSpinRun(const RiggedGrid& grid) {
        RiggedGrid scatters = Losing();
        // The cells are indexed by row, then reel: one scatter each on the first, third and fifth
        // reels.
        scatters.cells[2][0] = CONSTANT::SCATTER;
        scatters.cells[2][2] = CONSTANT::SCATTER;
        scatters.cells[2][4] = CONSTANT::SCATTER;
        PressSpin(scatters);
        for (int spin = 0; spin < 5; ++spin) {
            // One grid is queued per free spin while the scatter spin is still under way, so all
            // five are ready before the run draws on them.
            rig->Queue(grid);
        }
        RunUntil([this] { return h->IsActive("popups6"); }, 90.0);
        h->StepSeconds(0.5);
    }
    int CoinsPlaying(const std::vector<platform::ParticleEffect*>& showers) {
        int playing = 0;
        for (const platform::ParticleEffect* shower : showers) {
            playing += shower->isPlaying() ? 1 : 0;
        }
        return playing;
    }
};

TEST_F(PlayerGuidanceTest, AFreeSpinResultRainsCoinsBesideItOnlyWhenTheRunWon) {
    // The bet is set once and serves both runs, so only the grid of the free spins differs between
    // them.
    Bet(1, 100);
    PlayFreeSpinRun(Losing());
    EXPECT_EQ(h->Label("freeSpinMoneyWon"), "Congratulation You Won \n0 Chips In Free Spin");
    EXPECT_EQ(h->Label("txtFreeSpin"), "") << "the run's counter is over";
    EXPECT_EQ(CoinsPlaying(machine().resultCoinParticles), 0);
    EXPECT_EQ(CoinsPlaying(machine().coinParticles), 0);
    ASSERT_TRUE(h->Touch("continueGameAfterFreeSpin"));

    // Four equal symbols from the left on payline 0 make each free spin win; the fifth is a
    // different kind.
    PlayFreeSpinRun(OnPayline(0, {0, 0, 0, 0, 1}));
    EXPECT_NE(h->Label("freeSpinMoneyWon"), "Congratulation You Won \n0 Chips In Free Spin");
    EXPECT_EQ(h->Label("txtFreeSpin"), "");
    EXPECT_EQ(CoinsPlaying(machine().resultCoinParticles), 2) << "from both sides";
    // Both fall outside the popup's panel, between its cover and its words.
    const platform::SceneObject& popup = h->Object("popups6");
    // The panel's half width is scaled with the popup, so the limit follows its current size.
    const float panelHalfWidth = 6.6f * popup.localScale.x;
    for (const platform::ParticleEffect* shower : machine().resultCoinParticles) {
        // A lower sorting order draws the shower behind the popup's own sprite.
        EXPECT_LT(shower->settings.sortingOrder, popup.sprite()->sortingOrder);
    }
    EXPECT_GT(std::abs(h->Object("resultCoinsLeft").position().x), panelHalfWidth);
    EXPECT_GT(std::abs(h->Object("resultCoinsRight").position().x), panelHalfWidth);
    ASSERT_TRUE(h->Touch("continueGameAfterFreeSpin"));
    // Closing the result must also stop its showers, not just hide the words.
    EXPECT_EQ(CoinsPlaying(machine().resultCoinParticles), 0);
}

TEST_F(PlayerGuidanceTest, TheLevelUpMessageHasAButtonThatGoesOn) {
    Open(1, 100000, kSeed, [](Harness& harness) {
        // The bar starts a thousandth short of full, so a single losing spin is enough to level
        // up.
        harness.prefs().SetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.999f);
    });
    SpinAndEvaluate(Losing());
    RunUntil([this] { return h->IsActive("ProgressText"); });
    h->Step(2);
    EXPECT_TRUE(h->IsActive("ProgressTextContinue"));
    ASSERT_TRUE(h->Touch("ProgressTextContinue"));
    EXPECT_FALSE(h->IsActive("ProgressText"));
    EXPECT_FALSE(h->IsActive("transperentBg"));
    EXPECT_TRUE(h->Touch("SpinBtn")) << "the machine is back in the player's hands";
}

TEST_F(PlayerGuidanceTest, TheLevelBarShowsItsProgressWhilePointedAtOrAfterATouch) {
    Open(1, 100000, kSeed, [](Harness& harness) {
        // 0.0136 of a full bar of 25000 credits is 340, the figure expected in the label below.
        harness.prefs().SetFloat(CONSTANT::CURRENT_DIAMOND_SCALE_STRING, 0.0136f);
    });
    EXPECT_FALSE(h->IsActive("LevelBarReadout"));
    platform::SceneObject& bar = h->Object("ProgressBar");
    // The pointer works in screen coordinates, so the bar's world position goes through the camera
    // first.
    const platform::Vector3 onBar = engine().camera().WorldToScreenPoint(bar.position());
    h->backend().SetPointer(platform::Vector2{onBar.x, onBar.y});
    h->Step(2);
    EXPECT_TRUE(h->IsActive("LevelBarReadout"));
    // Row 0 at level 1: a full bar is 25 spins at 1000.
    EXPECT_EQ(h->Label("LevelBarReadout"), "340 / 25000 credits played");
    // No pointer at all ends the hovering; the readout has to be gone before the touch, or the
    // touch would prove nothing.
    h->backend().SetPointer(std::nullopt);
    h->Step(2);
    EXPECT_FALSE(h->IsActive("LevelBarReadout"));

    ASSERT_TRUE(h->Touch(bar));
    h->Step();
    EXPECT_TRUE(h->IsActive("LevelBarReadout"));
    // A tenth of a second past the display time avoids checking on the very frame it runs out.
    h->StepSeconds(game::LevelBarReadout::SHOWN_AFTER_TOUCH_SECONDS + 0.1);
    EXPECT_FALSE(h->IsActive("LevelBarReadout"));
}

}  // namespace
