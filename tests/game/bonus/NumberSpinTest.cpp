// The number spin bonus through the machine: theme 3 opens it after three bonus symbols.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bonus/BonusGameFixture.h"
#include "game/bonus/MainScript.h"
#include "platform/core/SceneObject.h"

namespace {

using namespace bonus_testing;
using game::MainScript;

constexpr const char* kPanel = "GamePlays3";
// Guess() steps 199 frames after the touch, checks that no rung has been added yet, and then steps
// the one frame that ends the spin.
constexpr int kSpinFrames = 201;
constexpr int kDealFrames = 30;  // half a second
// Tiles that leave the row on the right and come back redrawn during one spin of this scene.
constexpr int kRedrawsPerSpin = 11;

class NumberSpinTest : public BonusGameFixture {
  protected:
    void SetUp() override {
        OpenFor(3);
        // Each test starts with the panel just opened and no tiles dealt, so it can still queue
        // the digits for the deal or leave before the set-up runs. The balance is read after the
        // spin, with the bet already taken.
        SpinIntoBonus(kPanel);
        before = Stored();
    }

    MainScript& game() { return *h->Object(kPanel).GetComponent<MainScript>(); }
    std::string Bonus() { return h->Label(std::string(kPanel) + "bonusText"); }
    // The labels in the order of the game's own tile list. The middle entry is the number a guess
    // is judged against.
    std::vector<std::string> Row() {
        std::vector<std::string> row;
        for (platform::SceneObject* tile : game().tiles()) {
            row.push_back(tile->label()->text);
        }
        return row;
    }
    // Counts tiles among the panel's children by their names instead of asking tiles(), so a tile
    // left behind by a closed game is found even if the game no longer lists it. Children already
    // marked destroyed don't count.
    int TileCount() {
        int count = 0;
        for (platform::SceneObject* child : h->Object(kPanel).children()) {
            count += !child->isDestroyed() &&
                     (child->name() == "0" || child->name() == "1" || child->name() == "2");
        }
        return count;
    }
    // Plates and prizes are numbered from 0 here, so Plate(0) belongs to the first rung.
    platform::Color Plate(int rung) {
        return h->Object(std::string(kPanel) + "Plate" + std::to_string(rung)).sprite()->color;
    }
    platform::Color Prize(int rung) {
        return h->Object(std::string(kPanel) + "displayMoneyText" + std::to_string(rung))
            .label()
            ->color;
    }
    // The three tiles of a game that has just opened.
    void Deal(std::vector<int> digits) {
        // More than three digits may be passed, since a digit already dealt is refused and the
        // next one drawn: 3, 3, 5, 1 gives the tiles 3, 5, 1.
        for (int digit : digits) {
            h->random().Push(digit);
        }
        h->Step(kDealFrames);
        ASSERT_EQ(TileCount(), 3);
    }
    // A guess whose spin redraws every tile that leaves the row with `draws` (each redraw takes
    // the next one that differs from the old middle number). Runs to the end of the spin.
    void Guess(bool higher, std::vector<int> draws) {
        for (int digit : draws) {
            h->random().Push(digit);
        }
        // Kept to show that the rung is added by the last frame of the spin and not before. A
        // wrong guess leaves the count as it is, so the check holds for both outcomes.
        const int reached = game().rungsReached();
        ASSERT_TRUE(h->Touch(std::string(kPanel) + (higher ? "OnHigher" : "OnLower")));
        EXPECT_TRUE(game().spinning());
        h->Step(kSpinFrames - 2);
        EXPECT_EQ(game().rungsReached(), reached) << "the spin ended early";
        h->Step();
        // An empty queue proves that the spin made exactly the planned number of draws, refused
        // ones included. Leftover digits would also slip into the next guess.
        EXPECT_EQ(h->random().remaining(), 0u);
    }
    // Works only if the digit differs from the old middle number. An equal digit would be refused
    // at each redraw and the eleven queued draws would not be enough.
    void GuessAll(bool higher, int digit) {
        Guess(higher, std::vector<int>(kRedrawsPerSpin, digit));
    }

    std::int64_t before = 0;
};

TEST_F(NumberSpinTest, TwoRightGuessesThenAWrongOnePayTheSecondRung) {
    EXPECT_EQ(TileCount(), 0) << "no tiles before the set-up";
    Deal({3, 3, 5, 1});  // a digit already dealt is drawn again
    EXPECT_EQ(Row(), (std::vector<std::string>{"3", "5", "1"}));
    for (int rung = 0; rung < MainScript::RUNGS; ++rung) {
        EXPECT_EQ(Plate(rung).a, MainScript::DIM_ALPHA) << "rung " << rung + 1;
    }

    // The middle tile is 5, so 8 is higher and reaches the first rung, worth 1000.
    GuessAll(true, 8);
    EXPECT_EQ(Row(), (std::vector<std::string>{"8", "8", "8"}));
    EXPECT_EQ(Bonus(), "1000");
    EXPECT_FALSE(h->IsActive(std::string(kPanel) + "wrongGuess"));
    EXPECT_EQ(Owed(), 1000);
    EXPECT_EQ(Plate(0).a, 1.0f);
    EXPECT_EQ(Prize(0).a, 1.0f);
    EXPECT_FALSE(game().spinning());

    // Each redraw refuses the old middle number 8.
    std::vector<int> draws;
    // Eleven pairs make 22 draws for eleven redraws: 8 is refused and 2 taken each time. The
    // middle number falls from 8 to 2, so "lower" is right.
    for (int k = 0; k < kRedrawsPerSpin; ++k) {
        draws.insert(draws.end(), {8, 2});
    }
    Guess(false, draws);
    EXPECT_EQ(Bonus(), "2000");

    GuessAll(true, 0);  // 0 after 2: wrong
    EXPECT_EQ(Bonus(), "2000");
    EXPECT_TRUE(h->IsActive(std::string(kPanel) + "wrongGuess")) << "said at once, not at the end";
    EXPECT_TRUE(game().spinning()) << "the buttons stay dead through the wait";
    // The button can still be touched during the wait, but the press must neither start a spin nor
    // put off the end of the game, which the next steps time to the tenth of a second.
    ASSERT_TRUE(h->Touch(std::string(kPanel) + "OnHigher"));
    h->StepSeconds(MainScript::LOSS_SECONDS - 0.1);
    EXPECT_TRUE(h->IsActive(kPanel));
    h->StepSeconds(0.1);
    EXPECT_FALSE(h->IsActive(kPanel));
    EXPECT_EQ(TileCount(), 0) << "the tiles go with their game";
    EXPECT_EQ(Stored(), before + 2000);
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(before + 2000));
    EXPECT_FALSE(Owing());
    ExpectWinPopupThenMachineSpins(2000);
    // The 100 is the bet of the spin that the helper makes after the popup.
    EXPECT_EQ(Stored(), before + 2000 - 100) << "credited once";

    // A second game: every plate lit at once; the prizes reached before stay lit, the rest dim.
    SpinIntoBonus(kPanel);
    for (int rung = 0; rung < MainScript::RUNGS; ++rung) {
        SCOPED_TRACE("rung " + std::to_string(rung + 1));
        EXPECT_EQ(Plate(rung).a, 1.0f);
        EXPECT_EQ(Prize(rung).a, rung < 2 ? 1.0f : MainScript::DIM_LABEL_ALPHA);
    }
    EXPECT_EQ(Bonus(), "0");
    EXPECT_FALSE(h->IsActive(std::string(kPanel) + "wrongGuess"));
}

// Twelve right guesses in a row: odd rungs guess higher and draw 8, even rungs guess lower and
// draw 0. The middle number runs 1, 8, 0, 8, 0 and so on, so no draw equals the old middle number
// and none is refused.
TEST_F(NumberSpinTest, TheTwelfthRungPays50000AndEndsTheGameAtOnce) {
    Deal({0, 1, 2});
    for (int rung = 1; rung <= MainScript::RUNGS; ++rung) {
        SCOPED_TRACE("rung " + std::to_string(rung));
        const bool higher = rung % 2 == 1;
        GuessAll(higher, higher ? 8 : 0);
        EXPECT_EQ(game().bonus(), MainScript::PRIZES[static_cast<std::size_t>(rung - 1)]);
    }
    // The last guess ran only to the end of its spin, so the panel must have closed in that same
    // frame.
    EXPECT_FALSE(h->IsActive(kPanel)) << "no wait after the top rung";
    EXPECT_EQ(Stored(), before + 50000);
    ExpectWinPopupThenMachineSpins(50000);
}

TEST_F(NumberSpinTest, APressDuringTheSpinLeavesTheGuessThatStartedIt) {
    Deal({0, 1, 2});
    // Exactly enough digits for one spin. A second spin started by the later press would need
    // draws that are not queued.
    for (int k = 0; k < kRedrawsPerSpin; ++k) {
        h->random().Push(8);
    }
    ASSERT_TRUE(h->Touch(std::string(kPanel) + "OnHigher"));
    h->Step(kSpinFrames / 2);
    ASSERT_TRUE(h->Touch(std::string(kPanel) + "OnLower"));  // 8 after 1 would lose on lower
    // Together with the half already run, this goes well past the end of the first spin, so an
    // effect of the second press would have time to show.
    h->Step(kSpinFrames);
    EXPECT_EQ(h->random().remaining(), 0u);
    EXPECT_EQ(Row(), (std::vector<std::string>{"8", "8", "8"}));
    EXPECT_EQ(Bonus(), "1000");
    EXPECT_FALSE(game().spinning());
}

TEST_F(NumberSpinTest, TheBackKeyAtOnceAfterOpeningPaysZeroAndLeavesNoTilesBehind) {
    h->PressBack();
    EXPECT_FALSE(h->IsActive(kPanel));
    // Longer than the half second the set-up waits, so a set-up that outlived the back key would
    // have dealt its tiles by now.
    h->StepSeconds(1.0);
    EXPECT_EQ(TileCount(), 0) << "the set-up still pending made tiles for a closed game";
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(engine().activeSceneIndex(), 1);
    ExpectWinPopupThenMachineSpins(0);

    SpinIntoBonus(kPanel);
    ASSERT_TRUE(h->Touch(std::string(kPanel) + "OnLower"));
    EXPECT_FALSE(game().spinning()) << "a guess before the tiles exist is ignored";
    // Just past the half second of the set-up. The ignored guess has not kept the deal from
    // happening.
    h->StepSeconds(0.6);
    EXPECT_EQ(TileCount(), 3);
    // The game's list is checked beside the scene's count, so neither holds tiles from the game
    // closed before.
    EXPECT_EQ(game().tiles().size(), 3u);
}

}  // namespace
