// The odd-or-even bonus through the machine: theme 1 set to open it in the settings.
#include <gtest/gtest.h>

#include "game/bonus/BonusGameFixture.h"
#include "game/bonus/OddOrEven.h"
#include "platform/core/SceneObject.h"
#include "platform/log/CapturedLog.h"

namespace {

using namespace bonus_testing;
using game::OddOrEven;

constexpr const char* kPanel = "GamePlays2";
// A guess rolls a number every 0.2 s; the stop timer fires at 2 s, so the tenth roll is the
// last, and its number stays half a second before the check.
constexpr int kRollsPerGuess = 10;
constexpr int kStopFrames = 120;  // from the frame of the press
constexpr int kCheckFrames = 30;

class OddOrEvenTest : public BonusGameFixture {
  protected:
    void SetUp() override {
        OpenFor(1, "odd_or_even");
        SpinIntoBonus(kPanel);
        before = Stored();
    }

    OddOrEven& game() { return *h->Object(kPanel).GetComponent<OddOrEven>(); }
    std::string Bonus() { return h->Label(std::string(kPanel) + "bonusText"); }
    std::string Shown() { return h->Label(std::string(kPanel) + "displayNo"); }

    // Presses odd or even; the number stops on `final` after rolling through others.
    void Guess(bool odd, int final) {
        for (int k = 1; k < kRollsPerGuess; ++k) {
            h->random().Push((final + 17 * k) % OddOrEven::NUMBER_RANGE);
        }
        h->random().Push(final);
        ASSERT_TRUE(h->Touch(std::string(kPanel) + (odd ? "OnOdd" : "OnEven")));
        h->Step(kStopFrames);
        EXPECT_TRUE(game().rolling());
        EXPECT_EQ(Shown(), std::to_string(final)) << "the last number is held before the check";
        h->Step(kCheckFrames - 1);
        EXPECT_TRUE(game().rolling());
        h->Step();
        EXPECT_EQ(h->random().remaining(), 0u);
        EXPECT_FALSE(game().rolling());
    }

    // The end of a game: paid at once, its result on the panel, where a guess does nothing,
    // then back to the reels by itself.
    void ExpectResultThenReels(const std::string& result, std::int64_t paid) {
        const std::string banner = std::string(kPanel) + "Result";
        ASSERT_TRUE(h->IsActive(kPanel));
        EXPECT_TRUE(h->IsActive(banner));
        EXPECT_EQ(h->Label(banner), result);
        EXPECT_EQ(Stored(), before + paid);
        EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(before + paid));
        EXPECT_FALSE(Owing());
        ASSERT_TRUE(h->Touch(std::string(kPanel) + "OnOdd"));
        EXPECT_FALSE(game().rolling()) << "the game is over";
        h->StepSeconds(OddOrEven::RESULT_SECONDS - 0.1);
        EXPECT_TRUE(h->IsActive(kPanel));
        h->StepSeconds(0.2);
        EXPECT_FALSE(h->IsActive(kPanel));
        EXPECT_FALSE(h->IsActive("winPopUp"));
        EXPECT_EQ(Stored(), before + paid) << "paid once";
    }

    std::int64_t before = 0;
};

TEST_F(OddOrEvenTest, AWrongFirstGuessPaysNothingAndHandsBackWithoutAPopup) {
    Guess(true, 42);
    ExpectResultThenReels("0 right guesses\nYou win 0 credits", 0);
    EXPECT_TRUE(h->log().contains("Loose...  Game Over!!!!"));
    ExpectMachineSpinsAgain();
}

TEST_F(OddOrEvenTest, ThreeRightGuessesThenAWrongOnePay4000AndZeroCountsAsEven) {
    Guess(false, 0);
    EXPECT_EQ(Bonus(), "2000");
    EXPECT_EQ(Owed(), 2000);
    EXPECT_TRUE(h->log().contains("You win"));
    Guess(true, 97);
    EXPECT_EQ(Bonus(), "3000");
    Guess(false, 98);
    EXPECT_EQ(Bonus(), "4000");
    EXPECT_TRUE(h->IsActive(kPanel));
    Guess(false, 1);
    ExpectResultThenReels("3 right guesses\nYou win 4000 credits", 4000);
    ExpectMachineSpinsAgain();
    EXPECT_EQ(Stored(), before + 4000 - 100) << "credited once";
}

TEST_F(OddOrEvenTest, TwelveRightGuessesPay13000AndEndTheGameAtTheTwelfthCheck) {
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE("guess " + std::to_string(k));
        ASSERT_TRUE(h->IsActive(kPanel));
        Guess(k % 2 == 1, k % 2 == 1 ? 2 * k + 1 : 2 * k);
        EXPECT_EQ(game().bonus(), 1000 * k + 1000);
    }
    ExpectResultThenReels("12 right guesses\nYou win 13000 credits", 13000);
    ExpectMachineSpinsAgain();
}

// A press that comes after the one starting a draw, until that draw's check, neither changes the
// guess nor starts another roll: not while the number rolls, nor once the final number is shown.
TEST_F(OddOrEvenTest, OnlyThePressThatStartsADrawMakesTheGuess) {
    struct Case {
        const char* when;
        int frames;  // after the frame of the first press
        int final;
    };
    std::int64_t reached = 2000;
    for (const Case& c :
         {Case{"while it rolls", kStopFrames / 2, 42},
          Case{"while the final number is held", kStopFrames + kCheckFrames / 2, 8}}) {
        SCOPED_TRACE(c.when);
        for (int k = 1; k < kRollsPerGuess; ++k) {
            h->random().Push((c.final + 17 * k) % OddOrEven::NUMBER_RANGE);
        }
        h->random().Push(c.final);
        ASSERT_TRUE(h->Touch(std::string(kPanel) + "OnEven"));
        h->Step(c.frames);
        ASSERT_TRUE(h->Touch(std::string(kPanel) + "OnOdd"));
        RunUntil([this] { return !game().rolling(); }, 3.0);
        EXPECT_EQ(h->random().remaining(), 0u);
        EXPECT_EQ(Shown(), std::to_string(c.final));
        EXPECT_EQ(game().bonus(), reached) << "the even guess was right";
        ASSERT_TRUE(h->IsActive(kPanel));
        h->StepSeconds(3.0);
        EXPECT_FALSE(game().rolling()) << "the late press started a roll of its own";
        reached += OddOrEven::BONUS_STEP;
    }
}

TEST_F(OddOrEvenTest, TheBackKeyDuringARollPaysWhatWasReachedAndStopsTheRoll) {
    Guess(true, 5);
    h->random().EnableFallback(3);
    ASSERT_TRUE(h->Touch(std::string(kPanel) + "OnEven"));
    h->StepSeconds(0.7);
    ASSERT_TRUE(game().rolling());
    h->PressBack();
    EXPECT_FALSE(game().rolling());
    EXPECT_EQ(h->Label(std::string(kPanel) + "Result"), "1 right guess\nYou win 2000 credits");
    EXPECT_EQ(Stored(), before + 2000);
    h->PressBack();  // the result is not waited for
    EXPECT_FALSE(h->IsActive(kPanel));
    EXPECT_EQ(engine().activeSceneIndex(), 1);
    EXPECT_EQ(Stored(), before + 2000);
    const std::string shown = Shown();
    h->StepSeconds(3.0);
    EXPECT_EQ(Shown(), shown) << "nothing rolls behind the closed panel";
    ExpectMachineSpinsAgain();
}

}  // namespace
