// The keys of the popups on the machine screen: Space or Enter presses the main button, Escape
// does what the back key does there, and one press never works two controls.
#include <gtest/gtest.h>

#include "game/bonus/BonusGameFixture.h"

namespace {

using namespace bonus_testing;
using platform::Key;

class PopupKeysTest : public BonusGameFixture {
  protected:
    void Press(Key key) {
        h->backend().InjectKey(key);
        h->Step();
    }
};

TEST_F(PopupKeysTest, ConfirmPressesContinueOnTheFreeSpinResultAndSpinsNothingWithTheSamePress) {
    Bet(1, 100);
    GLOBAL::isFreeSpinRunning = true;
    GLOBAL::chipsInFreeSpin = 500;
    machine().CheckForNextSpin();
    RunUntil([this] { return PopupShown(6); }, 3.0);  // after a pause on an empty level bar
    h->StepSeconds(0.5);
    const std::int64_t paid = Stored();
    const int spins = machine().spinsStarted;
    Press(Key::Confirm);
    EXPECT_FALSE(PopupShown(6));
    EXPECT_TRUE(SpinTouchable());
    EXPECT_EQ(machine().spinsStarted, spins) << "the press that closed the popup spun nothing";
    rig->Queue(Losing());
    Press(Key::Confirm);
    EXPECT_EQ(Stored(), paid - 100);
}

TEST_F(PopupKeysTest, TheBackKeyEndsABonusGameAndTheNextGoesOnFromItsWinPopup) {
    OpenFor(3);  // number spin: the back key at once pays 0 and shows the win popup
    SpinIntoBonus("GamePlays3");
    h->PressBack();
    ASSERT_TRUE(h->IsActive("winPopUp")) << "the press that ended the game left the popup open";
    h->PressBack();
    EXPECT_FALSE(h->IsActive("winPopUp"));
    EXPECT_EQ(engine().activeSceneIndex(), 1) << "the back key went on, it did not leave";
    ExpectMachineSpinsAgain();
}

TEST_F(PopupKeysTest, ConfirmPressesContinueOnTheBonusWinPopup) {
    OpenFor(3);
    SpinIntoBonus("GamePlays3");
    h->PressBack();
    ASSERT_TRUE(h->IsActive("winPopUp"));
    Press(Key::Confirm);
    EXPECT_FALSE(h->IsActive("winPopUp"));
    ExpectMachineSpinsAgain();
}

TEST_F(PopupKeysTest, InTheDoubleUpConfirmCollectsAndOnlyTheNextPressContinues) {
    Bet(1, 100);
    SpinAndEvaluate(OnPayline(0, {0, 0, 0, 0, 0}));
    RunUntil([this] { return SpinTouchable(); }, 5.0);
    const std::int64_t withWin = Stored();
    ASSERT_TRUE(h->Touch("DoubleUpBtn"));
    h->StepSeconds(1.0);  // the first card dealt
    Press(Key::Confirm);
    ASSERT_TRUE(h->IsActive("doubleUpWinPopUp")) << "COLLECT shows the result";
    EXPECT_TRUE(h->IsActive("doubleUpPanel")) << "the same press did not go on past it";
    Press(Key::Confirm);
    EXPECT_FALSE(h->IsActive("doubleUpPanel"));
    EXPECT_EQ(Stored(), withWin) << "the whole stake back";
}

}  // namespace
