// The pick-the-card bonus through the real machine flow: three bonus symbols, the panel, the
// pick, the turn, the payout and the machine's bonus-win popup.
#include "game/bonus/CardTouchListener.h"

#include <gtest/gtest.h>

#include <string>

#include "game/machine/MachineFixture.h"
#include "game/state/OwedCredits.h"
#include "game/state/StoredKeys.h"
#include "platform/random/ScriptedRandom.h"
#include "support/TempDir.h"

namespace machine_testing {
namespace {

using game::CardTouchListener;
using game::OwedCredits;

// B marks a bonus symbol in the rigged grids.
constexpr int B = CONSTANT::BONUS;
constexpr int kHalfTurnFrames = 19;  // 0.3 s, with the frame that finds the half done
// Two seconds at 60 fps, the time the bonus stays on show between the end of the turn and the
// payout.
constexpr int kShowFrames = 120;

class CardTouchListenerTest : public MachineFixture {
  protected:
    // The balance once the spin has been evaluated. OpenBonus() reads it anew each time, so the
    // bet is already out of it and any later difference comes from the bonus alone.
    std::int64_t before = 0;
    testing_support::TempDir pictures;

    // The card pictures exist, so that a test can see which one a card shows.
    void SetUp() override {
        // The folder has to match theme 1, which Open() starts, and the pictures must be on disk
        // before Open() passes their root to the machine.
        const auto folder = pictures.path() / "Theme1" / "PickTheCard";
        std::filesystem::create_directories(folder);
        testing_support::WritePng(folder / "card_back.png", 17, 25);
        for (int face = 0; face < 6; ++face) {
            testing_support::WritePng(folder / ("face_" + std::to_string(face) + ".png"), 17, 25);
        }
        Open();
    }
    // Starts the machine again in theme 1 with 100000 credits, so a test can call it between cases
    // to drop all that the previous case left behind.
    void Open() { MachineFixture::Open(1, 100000, kSeed, {}, {.assetRoot = pictures.path()}); }

    // A spin at a bet of 100 on one line with three bonus symbols and no line win, run until
    // the pick-the-card panel is open.
    void OpenBonus(int bet = 100) {
        Bet(1, bet);
        // The base grid wins nothing, so the three bonus symbols are the only result and no line
        // win mixes into the balances compared later.
        RiggedGrid grid = Losing();
        grid.cells[1][0] = B;
        grid.cells[1][1] = B;
        grid.cells[1][2] = B;
        SpinAndEvaluate(grid);
        before = GLOBAL::totalCredit;
        RunUntil([this] { return h->IsActive("GamePlays0"); }, 4.0);
        // A fatal assertion in a helper returns from the helper only. The calling test still goes
        // on, with this failure recorded.
        ASSERT_TRUE(h->IsActive("GamePlays0"));
    }
    CardTouchListener& game() { return *h->Object("GamePlays0").GetComponent<CardTouchListener>(); }
    // The face is queued before the touch because the game draws it while handling the pick. A
    // face queued later would come too late to decide the card.
    void Pick(const char* card, int face) {
        h->random().Push(face);
        h->Touch(card);
    }
    std::string Message() { return h->Object("winPopUp").FindChild("txtMessage")->label()->text; }
    // -1 means that nothing is stored under the key, which keeps "nothing owed" apart from a
    // stored 0.
    std::int64_t Owed() { return h->prefs().GetLong(game::stored_keys::BONUS_WIN, -1); }
    std::string BonusText() { return game().bonusText->text; }
};

TEST_F(CardTouchListenerTest, TheFaceSetsTheBonusAsAMultipleOfTheBet) {
    struct Case {
        int face;
        int paid;
    };
    // Face 0 pays 15 times the bet, the other faces tried here one more than their index: at a bet
    // of 100, face 1 pays 2 * 100 = 200, face 3 pays 400 and face 5 pays 600.
    for (const Case& c : {Case{0, 1500}, Case{1, 200}, Case{5, 600}, Case{3, 400}}) {
        SCOPED_TRACE("face " + std::to_string(c.face));
        Open();
        OpenBonus();
        EXPECT_EQ(BonusText(), "0");
        ASSERT_NE(game().CardSprite, nullptr);
        ASSERT_EQ(game().allCards.size(), 6u);
        EXPECT_EQ(h->Object("Card2").tag, "Card");
        Pick("Card2", c.face);
        EXPECT_TRUE(game().picked());
        // The first half narrows the card and ends with the swap from back to face. The second
        // half, stepped below, widens it again and only then fixes the bonus.
        h->Step(kHalfTurnFrames);
        EXPECT_EQ(h->Object("Card2").sprite()->sprite, game().allCards[c.face]);
        EXPECT_EQ(BonusText(), "0") << "set only when the turn is over";
        EXPECT_EQ(Owed(), -1) << "nor owed before";
        h->Step(kHalfTurnFrames);
        EXPECT_EQ(BonusText(), std::to_string(c.paid));
        EXPECT_EQ(Owed(), c.paid) << "owed from the end of the turn on";
        EXPECT_FLOAT_EQ(h->Object("Card2").localScale.x, 1.0f);
        EXPECT_EQ(GLOBAL::totalCredit, before) << "paid after the two seconds";
        // 116 of the 120 show frames pass with the panel still open. The wait of up to 0.2 s after
        // it then allows a few frames of slack around the moment of closing.
        h->Step(kShowFrames - 4);
        EXPECT_TRUE(h->IsActive("GamePlays0"));
        RunUntil([this] { return !h->IsActive("GamePlays0"); }, 0.2);
        EXPECT_EQ(GLOBAL::totalCredit, before + c.paid);
        // The stored balance must follow the one in memory, or a restart would lose the bonus.
        EXPECT_EQ(Stored(), before + c.paid);
        EXPECT_EQ(Owed(), -1);
        EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(before + c.paid));
        ASSERT_TRUE(h->IsActive("winPopUp"));
        EXPECT_EQ(Message(),
                  "Congratulations!!!\n You Win " + std::to_string(c.paid) + " Extra Credits");
        EXPECT_EQ(h->Object("Card2").sprite()->sprite, game().CardSprite) << "turned back";
        // The popup has to be dismissed before the machine takes another spin. Running on until it
        // does gives a second payment the chance to show up.
        ASSERT_TRUE(h->Touch("hideBounsPopup"));
        RunUntil([this] { return SpinTouchable(); }, 5.0);
        EXPECT_EQ(GLOBAL::totalCredit, before + c.paid) << "paid once";
    }
}

TEST_F(CardTouchListenerTest, TheBackKeyBeforeThePickOrDuringTheTurnPaysNothing) {
    OpenBonus();
    h->PressBack();
    EXPECT_FALSE(h->IsActive("GamePlays0"));
    EXPECT_EQ(Message(), "Congratulations!!!\n You Win 0 Extra Credits");
    EXPECT_EQ(GLOBAL::totalCredit, before);
    ASSERT_TRUE(h->Touch("hideBounsPopup"));
    RunUntil([this] { return SpinTouchable(); }, 5.0);

    // A second bonus on the same machine: OpenBonus() spins again and takes a new starting
    // balance, so the second bet does not disturb the comparison.
    OpenBonus();
    Pick("Card0", 0);
    // 24 frames lie between the swap at 19 and the end of the turn at 38. Face 0 would bring 1500,
    // but the bonus is not fixed yet, so the back key forfeits it.
    h->Step(kHalfTurnFrames + 5);  // the face is up, the card half way back to full width
    h->PressBack();
    EXPECT_EQ(Message(), "Congratulations!!!\n You Win 0 Extra Credits");
    EXPECT_EQ(GLOBAL::totalCredit, before);
    EXPECT_EQ(Owed(), -1);
    // The card is whole again for the next game, showing its back.
    platform::SceneObject& card = h->Object("Card0");
    EXPECT_EQ(card.sprite()->sprite, game().CardSprite);
    EXPECT_FLOAT_EQ(card.localScale.x, 1.0f);
    h->StepSeconds(2.0);
    EXPECT_EQ(GLOBAL::totalCredit, before) << "the stopped turn pays nothing later";
}

// Once the turn is over the bonus is fixed, so leaving early skips the rest of the show time but
// not the payment. Face 1 at a bet of 250 gives 2 * 250 = 500.
TEST_F(CardTouchListenerTest, TheBackKeyWhileTheBonusIsShownPaysItAtOnce) {
    OpenBonus(250);
    Pick("Card4", 1);
    // 38 frames finish the turn and 30 more fall inside the 120 show frames, so the payout is
    // still pending when the back key comes.
    h->Step(2 * kHalfTurnFrames + 30);
    ASSERT_EQ(BonusText(), "500");
    h->PressBack();
    EXPECT_EQ(GLOBAL::totalCredit, before + 500);
    EXPECT_EQ(Message(), "Congratulations!!!\n You Win 500 Extra Credits");
    // Three seconds outlast the 90 show frames that were left, so a payout still running after the
    // back key would appear here as a second 500.
    h->StepSeconds(3.0);
    EXPECT_EQ(GLOBAL::totalCredit, before + 500);
}

TEST_F(CardTouchListenerTest, OnlyTheFirstTouchOnACardPicks) {
    OpenBonus();
    h->Touch("GamePlays0Heading");  // above the cards
    h->Touch("GamePlays0BonusBox");
    EXPECT_FALSE(game().picked());
    Pick("Card1", 2);
    EXPECT_TRUE(game().picked());
    h->Touch("Card3");
    // One face was queued and the first card took it.
    EXPECT_EQ(h->random().remaining(), 0u);
    h->Step(2 * kHalfTurnFrames);
    // After the time of a full turn Card3 still has its full width and its back, and the bonus is
    // that of face 2 on Card1: 3 * 100 = 300.
    EXPECT_FLOAT_EQ(h->Object("Card3").localScale.x, 1.0f);
    EXPECT_EQ(h->Object("Card3").sprite()->sprite, game().CardSprite);
    EXPECT_EQ(BonusText(), "300");
}

}  // namespace
}  // namespace machine_testing
