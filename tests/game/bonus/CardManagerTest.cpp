// The double-up card game through the real machine screen, frame by frame at 60 fps.
#include "game/bonus/CardManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/bonus/DoubleUpFixture.h"
#include "game/state/Credits.h"
#include "platform/random/ScriptedRandom.h"
#include "support/Balance.h"
#include "support/FailingVfs.h"

namespace double_up_testing {
namespace {

using CardManagerTest = DoubleUpFixture;

TEST_F(CardManagerTest, ARealWinIsPutAtStakeAndTheBackKeyAtOncePaysItBack) {
    Bet(1, 100);
    SpinAndEvaluate(OnPayline(0, {0, 0, 0, 0, 0}));  // 30 bets
    // The bet of 100 goes out and thirty times that comes in: 100000 - 100 + 3000 = 102900. The
    // gamble must neither add to this nor take from it, as no guess is made.
    const std::int64_t afterWin = Balance();
    ASSERT_EQ(afterWin, 100000 - 100 + 3000);
    RunUntil([this] { return h->IsActive("DoubleUpBtn"); });
    ASSERT_TRUE(h->Touch("DoubleUpBtn"));

    EXPECT_TRUE(h->IsActive("doubleUpPanel"));
    EXPECT_EQ(Stake(), "3000");
    // The stake is moved, not copied: 99900 in the stored balance and 3000 owed still add up to
    // 102900, so the credits exist in the store exactly once while the game is open.
    EXPECT_EQ(StoredBalance(), afterWin - 3000) << "the stake leaves the balance";
    EXPECT_EQ(OwedStake(), 3000) << "and is kept while it is out";
    EXPECT_TRUE(machine().isDoubleUpActivated);
    EXPECT_TRUE(h->IsActive("doubleUpTopCollider")) << "the first card is still being dealt";

    // The first press ends the game and shows the result, even in the middle of the deal; the
    // second one closes the popup, pays the stake and gives the machine back its input.
    h->PressBack();
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(Message(), "Congratlations!!!\n You Win 3000 Extra Credits");
    h->StepSeconds(1.0);
    EXPECT_FLOAT_EQ(h->Object("doubleUpWinPopUp").localScale.x, 1.2f) << "rests at 1.2";

    h->PressBack();
    EXPECT_FALSE(h->IsActive("doubleUpPanel"));
    EXPECT_EQ(Balance(), afterWin);
    EXPECT_EQ(StoredBalance(), afterWin);
    EXPECT_FALSE(StakeOut());
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(afterWin));
    EXPECT_EQ(h->Label("txtTotalWin"), "3000");
    EXPECT_TRUE(machine().IsGameSceneactive);
    EXPECT_TRUE(SpinTouchable());
    EXPECT_FALSE(h->IsActive("DoubleUpBtn")) << "one gamble per win";
    h->Step();
    EXPECT_TRUE(h->Object("generatedCardParent").children().empty());
    // Scene 1 is the machine screen: both presses were used up by the panel and its popup.
    EXPECT_EQ(engine().activeSceneIndex(), 1) << "the back key stayed with the game";
}

TEST_F(CardManagerTest, AWrongGuessShowsTheFaceThenTheLossOfTheInitialStake) {
    OpenWithWin(500.0f);
    // The win of 500 was added and taken out again as the stake, so a loss changes nothing further
    // in the balance and this same number is expected at the end.
    const std::int64_t before = Balance();  // as before the spin's win: the stake is out
    WaitForDeal();
    Guess("OnBlackButtonClicked", 3);  // red
    EXPECT_EQ(Stake(), "500") << "the stake still shows while the card turns";
    EXPECT_EQ(OwedStake(), 0) << "but it is lost at the press";
    // The card turns in two halves: the sprite changes from back to face at the middle, and the
    // verdict waits for the second half, when the card is at full width again.
    h->Step(kHalfTurnFrames);
    EXPECT_EQ(CardFace(), "card_3");
    EXPECT_FALSE(h->IsActive("wrongGuess"));
    h->Step(kHalfTurnFrames);
    EXPECT_FLOAT_EQ(cards().card()->localScale.x, 1.0f);
    EXPECT_TRUE(h->IsActive("wrongGuess")) << "said as soon as the face is up";
    EXPECT_EQ(h->Label("wrongGuessWord"), "WRONG!");
    EXPECT_EQ(h->Label("txtFactor"), "");
    // After a wrong guess nothing can be pressed until the popup ends the game.
    for (const char* button : kGuessButtons) {
        EXPECT_FALSE(h->Touch(button)) << button;
    }
    // Looking ten frames before the pause is over proves that the popup does not come early; the
    // half second after that leaves room for a frame or two of rounding.
    h->Step(kLossPauseFrames - 10);
    EXPECT_FALSE(PopupShown());
    RunUntil([this] { return PopupShown(); }, 0.5);
    EXPECT_EQ(Message(), "Sorry!!!\n You Loose your initial 500 Credits");
    EXPECT_FALSE(h->Touch("OnRedButtonClicked"));

    ASSERT_TRUE(h->Touch("continueGameAfterPopup"));
    EXPECT_EQ(Balance(), before);
    EXPECT_EQ(StoredBalance(), before);
    EXPECT_FALSE(StakeOut());
    EXPECT_EQ(h->Label("txtTotalWin"), "0");
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(before));
    EXPECT_FLOAT_EQ(GLOBAL::CurrentWin, 500.0f) << "the machine's win is left alone";
}

TEST_F(CardManagerTest, ARightFaceShowsTheGrownStakeAtThePressAndDealsAFreshCard) {
    OpenWithWin(100.0f);
    const std::int64_t before = Balance();
    WaitForDeal();
    platform::SceneObject* first = cards().card();
    // A button for a single face multiplies the stake by four, so 100 becomes 400; the colour
    // button further down doubles that to 800.
    Guess("OnRed1ButtonClicked", 1);
    EXPECT_EQ(Stake(), "400");
    EXPECT_EQ(h->Label("txtFactor"), "x4") << "flashed as the stake grows";
    EXPECT_EQ(OwedStake(), 400);
    EXPECT_TRUE(h->IsActive("doubleUpTopCollider"));
    // After both halves of the turn the fresh card is only starting its way in. The blocker over
    // the buttons stays until the move is finished, which takes another kMoveFrames.
    h->Step(2 * kHalfTurnFrames);
    ASSERT_NE(cards().card(), first) << "a fresh card is dealt after the turn";
    EXPECT_EQ(CardFace(), "card_back");
    h->Step(kMoveFrames);
    EXPECT_FALSE(h->IsActive("doubleUpTopCollider"));
    EXPECT_NEAR(first->position().x, cards().toPos.x, 1e-4);
    EXPECT_FLOAT_EQ(first->localScale.x, 0.5f) << "played cards lie small on the pile";
    EXPECT_NEAR(cards().card()->position().x, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(cards().card()->localScale.x, 1.0f);

    EXPECT_EQ(h->Label("txtFactor"), "") << "the flash is over by the next guess";
    Guess("OnBlackButtonClicked", 2);  // black again: 800
    EXPECT_EQ(Stake(), "800");
    EXPECT_EQ(h->Label("txtFactor"), "x2");
    EXPECT_FALSE(h->IsActive("wrongGuess"));
    h->Step(2 * kHalfTurnFrames + kMoveFrames);
    ASSERT_TRUE(h->Touch("HideDoubleUpPanel"));
    EXPECT_EQ(Message(), "Congratlations!!!\n You Win 800 Extra Credits");
    ASSERT_TRUE(h->Touch("continueGameAfterPopup"));
    // The original 100 had already left the balance, so the full 800 is added and not just the 700
    // gained.
    EXPECT_EQ(Balance(), before + 800);
    EXPECT_EQ(h->Label("txtTotalWin"), "800");
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(before + 800));
}

TEST_F(CardManagerTest, BlackWinsOnFacesZeroAndTwoRedOnOneAndThreeEachFaceButtonOnItsOwn) {
    struct Case {
        const char* button;
        int rightFace;  // -1: a colour button
        int colour;
    };
    const Case cases[] = {{"OnBlackButtonClicked", -1, 0}, {"OnRedButtonClicked", -1, 1},
                          {"OnBlack1ButtonClicked", 0, 0}, {"OnRed1ButtonClicked", 1, 1},
                          {"OnBlack2ButtonClicked", 2, 0}, {"OnRed2ButtonClicked", 3, 1}};
    for (const Case& c : cases) {
        for (int face = 0; face < 4; ++face) {
            SCOPED_TRACE(std::string(c.button) + " on face " + std::to_string(face));
            OpenWithWin(100.0f);
            WaitForDeal();
            Guess(c.button, face);
            // Even faces are black and odd ones red, so face % 2 is the colour. A face button
            // needs its own card: OnRed1ButtonClicked on face 3 has the right colour and still
            // loses, while OnRedButtonClicked wins there.
            const bool right = c.rightFace < 0 ? face % 2 == c.colour : face == c.rightFace;
            // After a wrong guess the label goes on showing 100 while the owed stake is already 0,
            // so the two are checked apart.
            EXPECT_EQ(Stake(), right ? (c.rightFace < 0 ? "200" : "400") : "100");
            EXPECT_EQ(OwedStake(), right ? (c.rightFace < 0 ? 200 : 400) : 0);
            // One press for the result and one for the panel, whatever the outcome, so that the
            // next pair of button and face begins at the machine.
            h->PressBack();
            h->PressBack();
            ASSERT_FALSE(h->IsActive("doubleUpPanel"));
        }
    }
}

// The outcome is fixed at the press: the back key while the card turns ends the game with it.
TEST_F(CardManagerTest, TheBackKeyWhileTheCardTurnsEndsWithTheOutcomeAlreadyDrawn) {
    OpenWithWin(1000.0f);
    const std::int64_t before = Balance();
    WaitForDeal();
    Guess("OnRedButtonClicked", 0);  // wrong
    h->Step(5);
    h->PressBack();
    EXPECT_EQ(Message(), "Sorry!!!\n You Loose your initial 1000 Credits");
    h->StepSeconds(3.0);  // the turn's own ending does not show the popup a second time
    EXPECT_FLOAT_EQ(h->Object("doubleUpWinPopUp").localScale.x, 1.2f);
    h->PressBack();
    EXPECT_EQ(Balance(), before);

    // The second game puts in its own win of 1000 and stakes it at once, so the balance is back at
    // the same starting number and the doubled stake of 2000 is the whole difference.
    OpenWithWin(1000.0f);
    WaitForDeal();
    Guess("OnRedButtonClicked", 1);  // right
    h->Step(5);
    h->PressBack();
    EXPECT_EQ(Message(), "Congratlations!!!\n You Win 2000 Extra Credits");
    h->PressBack();
    EXPECT_EQ(Balance(), before + 2000);
}

TEST_F(CardManagerTest, StakesPastThirtyTwoBitsAreTakenAndPaidWholeAndShownInExponentForm) {
    testing_support::SetBalance(5'000'000'000);
    // Neither 3,000,000,000 nor its double fits a signed 32-bit integer, yet both are exact as
    // floats, being multiples of 256 and 512 with few enough digits left. The checks can therefore
    // ask for equality.
    OpenWithWin(3'000'000'000.0f);
    EXPECT_EQ(Balance(), 5'000'000'000);
    EXPECT_EQ(StoredBalance(), 5'000'000'000);
    EXPECT_EQ(OwedStake(), 3'000'000'000);
    EXPECT_EQ(Stake(), "3E+09");
    WaitForDeal();
    Guess("OnBlackButtonClicked", 0);
    EXPECT_EQ(Stake(), "6E+09");
    h->PressBack();
    EXPECT_EQ(Message(), "Congratlations!!!\n You Win 6E+09 Extra Credits");
    h->PressBack();
    EXPECT_EQ(Balance(), 5'000'000'000 + 6'000'000'000);
    EXPECT_EQ(StoredBalance(), 11'000'000'000);
    EXPECT_EQ(h->Label("txttotalCredits"), "11000000000");

    struct Case {
        float stake;
        const char* shown;
    };
    // The label changes form between seven and eight digits: 9999999 is still written out,
    // 10000000 becomes 1E+07. A fraction is kept, and a whole stake shows no decimal point.
    for (const Case& c : {Case{9'999'999.0f, "9999999"}, Case{10'000'000.0f, "1E+07"},
                          Case{12.5f, "12.5"}, Case{200.0f, "200"}}) {
        OpenWithWin(c.stake);
        EXPECT_EQ(Stake(), c.shown);
        h->PressBack();
        h->PressBack();
    }
}

TEST_F(CardManagerTest, AnEndlessRunOfRightGuessesStopsTheBalanceAtItsTop) {
    // Each right face multiplies by four, and 1e30 times 4 to the 15th is about 1.07e39, beyond
    // the largest float of about 3.4e38. Forty guesses go well past that, so the payout has to be
    // held at kMostCredits, in memory and in the store alike.
    OpenWithWin(1e30f);
    WaitForDeal();
    for (int k = 0; k < 40; ++k) {
        Guess("OnBlack1ButtonClicked", 0);
        // Lets the turn and the next deal finish, since a guess is not accepted while the blocker
        // is up.
        h->Step(2 * kHalfTurnFrames + kMoveFrames);
    }
    h->PressBack();
    h->PressBack();
    EXPECT_EQ(Balance(), game::kMostCredits);
    EXPECT_EQ(StoredBalance(), game::kMostCredits);
}

TEST_F(CardManagerTest, TheDealtCardMovesToTheMiddleInSevenTenthsOfASecond) {
    OpenWithWin(100.0f);
    platform::SceneObject* card = cards().card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->parent(), &h->Object("generatedCardParent"));
    // The card grows from half to full size over 42 frames, which is 0.7 seconds at 60 fps; one
    // step makes it about 0.512.
    EXPECT_FLOAT_EQ(card->localScale.x, 0.5f + 0.5f / 42.0f) << "grown by one frame's step";
    h->Step(20);
    EXPECT_GT(card->position().x, 0.0f);
    EXPECT_TRUE(h->IsActive("doubleUpTopCollider"));
    for (const char* button : kGuessButtons) {
        EXPECT_FALSE(h->Touch(button)) << "pressed while the card was dealt: " << button;
    }
    const int frames = RunUntil([this] { return !h->IsActive("doubleUpTopCollider"); }, 2.0);
    // The six refused touches above count as a frame each, so 26 frames had passed before the wait
    // began. One frame of tolerance covers rounding at the end of the move.
    EXPECT_NEAR(20 + 6 + frames, kMoveFrames, 1);
    EXPECT_NEAR(card->position().x, 0.0f, 1e-4);
    EXPECT_NEAR(card->position().y, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(card->localScale.y, 1.0f);
}

// A gamble on a free spin's win: the back key that leaves the result popup must not also leave
// the machine while the rest of the run waits to be spun.
TEST_F(CardManagerTest, TheBackKeyAfterTheGameKeepsTheFreeSpinsStillToCome) {
    // Set by hand to stand for a run with two spins left, the win being gambled having come from a
    // free spin.
    GLOBAL::freeSpin = 2;
    GLOBAL::isFreeSpinRunning = true;
    OpenWithWin(300.0f);
    WaitForDeal();
    h->PressBack();
    h->PressBack();
    ASSERT_FALSE(h->IsActive("doubleUpPanel"));
    EXPECT_TRUE(machine().IsGameSceneactive);
    // The key is pressed again and again because the danger lies in the gap between the end of the
    // gamble and the next free spin, when the machine is already taking input.
    for (int n = 0; n < 60; ++n) {
        h->PressBack();
        ASSERT_EQ(engine().activeSceneIndex(), 1) << "left the machine " << n << " frames on";
    }
    FramesToNextSpin();
    // The run goes on by itself and uses up one of the two spins.
    EXPECT_EQ(GLOBAL::freeSpin, 1);
}

TEST_F(CardManagerTest, AStakeTheStoreCannotSaveIsNotGambledAndThePlayerIsTold) {
    // The win is booked while the store still works, which gives 100700 in both balances. Only the
    // move of the stake then meets the full disk, so both must still hold that number afterwards.
    GLOBAL::ChangeCredit(700, game::LedgerReason::LineWin);
    GLOBAL::CurrentWin = 700.0f;
    machine().DoubleUpBtn->SetActive(true);
    {
        const testing_support::DiskFull full;
        ASSERT_TRUE(h->Touch("DoubleUpBtn"));
        h->Step();
    }
    EXPECT_FALSE(h->IsActive("doubleUpPanel"));
    EXPECT_EQ(Balance(), 100700) << "the win stays in the balance";
    EXPECT_EQ(StoredBalance(), 100700);
    EXPECT_FALSE(StakeOut());
    EXPECT_TRUE(h->IsActive("MessagePopup"));
    EXPECT_TRUE(SpinTouchable());
}

// After an earlier game the blocker over the guess buttons is off: a stake the store refuses
// must close the panel before it takes a single frame of input.
TEST_F(CardManagerTest, AStakeRefusedAfterAnEarlierGameLeavesNoGuessLiveForAFrame) {
    OpenWithWin(300.0f);
    WaitForDeal();
    h->PressBack();
    h->PressBack();
    ASSERT_FALSE(h->IsActive("doubleUpPanel"));
    ASSERT_FALSE(h->IsActive("doubleUpTopCollider"));
    {
        const testing_support::DiskFull full;
        // The first gamble paid its 300 back, and this win adds 700: 100000 + 300 + 700 = 101000,
        // with nothing taken out as a stake.
        OpenWithWin(700.0f);  // its win is not saved either: kept for the next change
    }
    EXPECT_FALSE(h->IsActive("doubleUpPanel"));
    EXPECT_FALSE(h->Touch(h->Object("OnRedButtonClicked")));
    EXPECT_FALSE(StakeOut());
    EXPECT_EQ(Balance(), 101000) << "the win stays in the balance";
}

// A guess whose outcome the store does not take is not made: the card stays face down, the
// stake stays what it was (in the store too), and the player is told why.
TEST_F(CardManagerTest, AGuessTheStoreCannotSaveIsNotTaken) {
    OpenWithWin(300.0f);
    WaitForDeal();
    for (const char* button : {"OnRedButtonClicked", "OnBlack1ButtonClicked"}) {
        SCOPED_TRACE(button);  // face 0: the first guess is wrong, the second right
        {
            const testing_support::DiskFull full;
            Guess(button, 0);
        }
        // The draw was made and used up although the guess did not count, so each later guess
        // needs a scripted face of its own.
        EXPECT_EQ(h->random().remaining(), 0u);
        EXPECT_TRUE(h->IsActive("MessagePopup"));
        EXPECT_FALSE(h->IsActive("doubleUpTopCollider")) << "the card was turned";
        EXPECT_EQ(Stake(), "300");
        EXPECT_EQ(OwedStake(), 300);
        // The message has to be closed before the next guess can be pressed.
        ASSERT_TRUE(h->Touch("MessagePopupClose"));
    }
    // With the store working again the stake doubles from 300 to 600. Had the refused right guess
    // left its 400 behind, this would show 800.
    Guess("OnRedButtonClicked", 1);
    EXPECT_EQ(Stake(), "600");
    EXPECT_EQ(OwedStake(), 600);
}

}  // namespace
}  // namespace double_up_testing
