// What is out of the balance while a game runs on top of the machine survives the end of the
// program and comes back exactly once when the machine screen next starts.
#include "game/state/OwedCredits.h"

#include <gtest/gtest.h>

#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/Credits.h"
#include "game/state/GLOBAL.h"
#include "game/state/StoredKeys.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/FailingVfs.h"
#include "support/Harness.h"
#include "support/TempDir.h"

namespace {

using game::GLOBAL;
using game::OwedCredits;
using testing_support::Harness;

class OwedCreditsTest : public ::testing::Test {
  protected:
    testing_support::TempDir data;
    std::unique_ptr<Harness> h =
        std::make_unique<Harness>(Harness::Options{.dataDir = data.path()});

    void StartMachineScreen() {
        h->random().EnableFallback(7);
        GLOBAL::selectedTheme = 1;
        h->LoadScene(game::GAME_SCENE);
        h->Step();
    }
    // The same data folder in a new program.
    void Restart() {
        h.reset();
        h = std::make_unique<Harness>(Harness::Options{.dataDir = data.path()});
    }
    std::int64_t Stored() { return GLOBAL::ReadStoredBalance(-1); }
};

TEST_F(OwedCreditsTest, AStakeOutWhenTheProgramEndedIsCreditedBackOnceWithOneLogLine) {
    h->prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 5000);
    GLOBAL::LoadBalance();
    OwedCredits::TakeDoubleUpStake(1200);
    OwedCredits::SetDoubleUpStake({0, 2, 4800});  // two right guesses later
    EXPECT_EQ(Stored(), 3800);

    Restart();
    StartMachineScreen();
    EXPECT_EQ(GLOBAL::totalCredit, 3800 + 4800);
    EXPECT_EQ(Stored(), 3800 + 4800);
    EXPECT_FALSE(h->prefs().HasKey(game::stored_keys::DOUBLE_UP_STAKE));
    EXPECT_EQ(h->Label("txttotalCredits"), "8600");
    int lines = 0;
    for (const std::string& line : h->log().lines()) {
        lines += line.find("Credited back 4800 credits of a double-up stake") != std::string::npos;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(h->IsActive("MessagePopup")) << "the player is told, not only the log";
    EXPECT_EQ(h->Label("MessageBox"),
              "4800 credits of your double-up stake left unpaid when "
              "the game last ended were added to your balance");

    Restart();
    StartMachineScreen();
    EXPECT_EQ(GLOBAL::totalCredit, 8600) << "credited once only";
    EXPECT_FALSE(h->log().contains("Credited back"));
    EXPECT_FALSE(h->IsActive("MessagePopup"));
}

TEST_F(OwedCreditsTest, WhatWasPaidOrLostIsNotCreditedBack) {
    h->prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 5000);
    GLOBAL::LoadBalance();
    OwedCredits::TakeDoubleUpStake(1000);
    OwedCredits::PayDoubleUpStake(2000);
    OwedCredits::OweBonusWin(600);
    OwedCredits::PayBonusWin(600);
    EXPECT_EQ(Stored(), 6600);
    Restart();
    StartMachineScreen();
    EXPECT_EQ(GLOBAL::totalCredit, 6600);

    OwedCredits::TakeDoubleUpStake(1000);
    OwedCredits::SetDoubleUpStake({1, 0, 0});  // a wrong guess: the stake is lost at the press
    Restart();
    StartMachineScreen();
    EXPECT_EQ(GLOBAL::totalCredit, 5600);
    EXPECT_FALSE(h->IsActive("MessagePopup")) << "a lost stake pays nothing to tell";
}

TEST_F(OwedCreditsTest, AFixedBonusWinIsPaidOnTheNextStartAndAHugeOneStopsAtTheTop) {
    h->prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 100);
    OwedCredits::OweBonusWin(1500);
    Restart();
    StartMachineScreen();
    EXPECT_EQ(GLOBAL::totalCredit, 1600);
    EXPECT_TRUE(h->log().contains("Credited back 1500 credits of a bonus game's winnings"));
    EXPECT_EQ(h->Label("MessageBox"),
              "1500 credits of your bonus game's win left unpaid when "
              "the game last ended were added to your balance");

    OwedCredits::OweBonusWin(game::kMostCredits);
    Restart();
    StartMachineScreen();
    EXPECT_EQ(GLOBAL::totalCredit, game::kMostCredits);
}

// A busy or full store as the double-up game pays what is left of its stake: the settle is kept,
// whatever it pays (0 after a lost guess), and saved by the next change that reaches the store,
// so the next start pays nothing back.
TEST_F(OwedCreditsTest, ARefusedSettleOfAStakeIsKeptWhateverItPays) {
    h->prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 5000);
    GLOBAL::LoadBalance();
    std::int64_t balance = 5000;
    for (const std::int64_t paid : {0, 2000}) {
        SCOPED_TRACE(paid);
        ASSERT_TRUE(OwedCredits::TakeDoubleUpStake(1000));
        {
            const testing_support::DiskFull full;
            OwedCredits::PayDoubleUpStake(paid);
        }
        EXPECT_TRUE(GLOBAL::ChangeCredit(-100, game::LedgerReason::Bet));
        balance += paid - 1000 - 100;
        EXPECT_EQ(Stored(), balance);
        EXPECT_FALSE(h->prefs().HasKey(game::stored_keys::DOUBLE_UP_STAKE));
        Restart();
        StartMachineScreen();
        EXPECT_EQ(GLOBAL::totalCredit, balance);
        EXPECT_FALSE(h->log().contains("Credited back"));
    }
}

// Every owed amount is written as a change of the balance: one the store refuses is kept and
// saved by the next change that reaches it.
TEST_F(OwedCreditsTest, AnOwedAmountTheStoreRefusesIsSavedWithTheNextChange) {
    h->prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 5000);
    GLOBAL::LoadBalance();
    {
        const testing_support::DiskFull full;
        OwedCredits::OweSpinWin(700);
        OwedCredits::OweBonusWin(1500);
    }
    EXPECT_FALSE(h->prefs().HasKey(game::stored_keys::BONUS_WIN));
    EXPECT_TRUE(GLOBAL::ChangeCredit(-100, game::LedgerReason::Bet));
    EXPECT_EQ(h->prefs().GetLong(game::stored_keys::SPIN_WIN, -1), 700);
    EXPECT_EQ(h->prefs().GetLong(game::stored_keys::BONUS_WIN, -1), 1500);
    Restart();
    StartMachineScreen();
    EXPECT_EQ(GLOBAL::totalCredit, 5000 - 100 + 700 + 1500);
    EXPECT_TRUE(h->log().contains("Credited back 700 credits of a spin's line wins"));
}

TEST(CreditsTest, FloatAmountsAreTruncatedTowardZeroAndStopAtTheLimits) {
    EXPECT_EQ(game::CreditsOf(12.9f), 12);
    EXPECT_EQ(game::CreditsOf(-12.9f), -12);
    EXPECT_EQ(game::CreditsOf(4294967296.0f), 4294967296LL);  // past the 32-bit range
    EXPECT_EQ(game::CreditsOf(1e30f), game::kMostCredits);
    EXPECT_EQ(game::CreditsOf(-1e30f), game::kLeastCredits);
    EXPECT_EQ(game::AddCredits(game::kMostCredits - 1, 5), game::kMostCredits);
    EXPECT_EQ(game::SubtractCredits(game::kLeastCredits + 1, 5), game::kLeastCredits);
}

}  // namespace
