// How a win is celebrated on the machine screen: the banner's amount follows the WIN box's
// count-up, the biggest band rains every coin shower, a bonus game's win is sized by the
// machine's bands against the total bet, and the WIN box holds everything the spin won.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/bonus/CardTouchListener.h"
#include "game/controls/GuiManager.h"
#include "game/machine/MachineFixture.h"
#include "game/machine/WinPopupBands.h"
#include "game/state/TextFormat.h"
#include "platform/core/ParticleEffect.h"
#include "platform/core/SceneObject.h"

namespace {

using namespace machine_testing;

constexpr int B = CONSTANT::BONUS;
constexpr int S = CONSTANT::SCATTER;

bool AllPlaying(const std::vector<platform::ParticleEffect*>& showers) {
    return !showers.empty() && std::all_of(showers.begin(), showers.end(),
                                           [](auto* shower) { return shower->isPlaying(); });
}
bool NonePlaying(const std::vector<platform::ParticleEffect*>& showers) {
    return std::none_of(showers.begin(), showers.end(),
                        [](auto* shower) { return shower->isPlaying(); });
}

class WinCelebrationTest : public MachineFixture {
  protected:
    game::GuiManager& gui() { return *game::GuiManager::instance; }
};

TEST_F(WinCelebrationTest,
       TheBannerCountsItsAmountUpWithTheWinBoxAndTheBiggestBandRainsEveryShower) {
    // Twenty lines of five OBJECT9 at 100: far over 200 bets a line, the biggest band.
    Bet(20, 100);
    SpinAndEvaluate(RiggedGrid::Visible({8, 8, 8, 8, 8}, {8, 8, 8, 8, 8}, {8, 8, 8, 8, 8}));
    const int top = game::TOP_WIN_POPUP_BAND.popup;
    ASSERT_EQ(ShownPopup(), top);
    const std::string amount = "popups" + std::to_string(top) + "Amount";
    RunToFrame(kGridFrame + 20 * kCountUpStepFrames);
    EXPECT_NE(h->Label(amount), "0");
    EXPECT_EQ(h->Label(amount), h->Label("txtTotalWin")) << "mid-count";
    EXPECT_TRUE(AllPlaying(machine().coinParticles)) << "every shower, not one";
    RunToFrame(kGridFrame + 50 * kCountUpStepFrames);
    EXPECT_EQ(h->Label(amount), game::FormatFloat(GLOBAL::CurrentWin));

    // A band below the top: one shower, as ever, and its own banner's amount.
    RunUntil([this] { return SpinTouchable(); }, 5.0);
    Bet(1, 100);
    SpinAndEvaluate(OnPayline(0, {8, 8, 8, 8, 8}));  // 200 bets: popup 3
    ASSERT_EQ(ShownPopup(), 3);
    RunToFrame(kGridFrame + 50 * kCountUpStepFrames);
    EXPECT_EQ(h->Label("popups3Amount"), "20000");
    EXPECT_EQ(std::count_if(machine().coinParticles.begin(), machine().coinParticles.end(),
                            [](auto* shower) { return shower->isPlaying(); }),
              1);
}

TEST_F(WinCelebrationTest, ABonusWinIsSizedByTheWinBandsAgainstTheTotalBet) {
    // Twenty lines at 100: a total bet of 2000, so a band starts past 30 x 2000.
    Bet(20, 100);
    struct Case {
        std::int64_t win;
        int popup;  // -1: no band
    };
    const Case cases[] = {{0, -1},     {60000, -1}, {62000, 5},  {100001, 5}, {102000, 4},
                          {202000, 3}, {400000, 3}, {402000, 2}, {2041020, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("win " + std::to_string(c.win));
        gui().DisplayTotalWinPopup(c.win);
        EXPECT_EQ(h->Label("txtMessage"),
                  "Congratulations!!!\n You Win " + std::to_string(c.win) + " Extra Credits");
        EXPECT_EQ(h->IsActive("winPopUpBand"), c.popup >= 0);
        if (c.popup >= 0) {
            EXPECT_EQ(gui().winPopUpBand->sprite()->sprite,
                      gui().bandPictures[static_cast<std::size_t>(c.popup)]);
        }
        EXPECT_EQ(AllPlaying(gui().winPopUpCoins), c.popup >= 0);
        EXPECT_EQ(AllPlaying(gui().winPopUpTopCoins), c.popup == game::TOP_WIN_POPUP_BAND.popup);
        EXPECT_TRUE(NonePlaying(machine().coinParticles)) << "nothing rains over the words";
        gui().winPopUp->SetActive(false);
    }
    gui().hideBounsPopup();
    EXPECT_TRUE(NonePlaying(gui().winPopUpCoins));
    EXPECT_TRUE(NonePlaying(gui().winPopUpTopCoins));
}

TEST_F(WinCelebrationTest, TheWinBoxShowsTheBonusWinThenAddsTheSpinsLineWins) {
    Bet(1, 100);
    // Five OBJECT1 on the bottom line (3000) and three bonus symbols on the middle row.
    RiggedGrid grid = OnPayline(0, {0, 0, 0, 0, 0});
    grid.cells[1][0] = B;
    grid.cells[1][1] = B;
    grid.cells[1][2] = B;
    SpinAndEvaluate(grid);
    RunUntil([this] { return h->IsActive("GamePlays0"); }, 4.0);
    auto& cards = *h->Object("GamePlays0").GetComponent<game::CardTouchListener>();
    h->random().Push(0);  // the face that pays 15 bets
    ASSERT_TRUE(cards.PickCard(h->Find("Card3")));
    RunUntil([this] { return h->IsActive("winPopUp"); }, 4.0);
    h->StepSeconds(3.0);
    EXPECT_EQ(h->Label("txtTotalWin"), "1500") << "the bonus game's win, counted up";
    ASSERT_TRUE(h->Touch("hideBounsPopup"));
    h->StepSeconds(3.0);
    EXPECT_EQ(h->Label("txtTotalWin"), "4500") << "and the line win of the same spin";
    EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, 3000.0f) << "the double-up still stakes the line win";

    RunUntil([this] { return SpinTouchable(); }, 5.0);
    SpinAndEvaluate(Losing());
    EXPECT_EQ(h->Label("txtTotalWin"), "0") << "a new spin starts the box afresh";
}

TEST_F(WinCelebrationTest, DuringAFreeSpinRunTheWinBoxShowsTheRunsTotalSoFar) {
    Bet(1, 100);
    RiggedGrid scatters = OnPayline(0, {0, 0, 0, 1, 2});
    scatters.cells[2][0] = S;
    scatters.cells[2][2] = S;
    scatters.cells[2][4] = S;
    SpinAndEvaluate(scatters);
    ASSERT_EQ(GLOBAL::freeSpin, 5);
    h->StepSeconds(3.0);
    const std::string awarded = h->Label("txtTotalWin");  // the awarding spin's own lines
    EXPECT_EQ(awarded, std::to_string(GLOBAL::chipsInFreeSpin));

    rig->Queue(OnPayline(0, {0, 0, 0, 0, 0}));  // 3000 into the run
    FramesToNextSpin();
    EXPECT_EQ(h->Label("txtTotalWin"), awarded) << "a free spin starts from the run's total";
    RunToFrame(kGridFrame + 50 * kCountUpStepFrames + 1);
    EXPECT_EQ(h->Label("txtTotalWin"), std::to_string(GLOBAL::chipsInFreeSpin));
    EXPECT_EQ(GLOBAL::chipsInFreeSpin, std::stoll(awarded) + 3000);
    EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, 0.0f) << "the run pays at its end, not per spin";
}

}  // namespace
