#pragma once

// The double-up game on the real machine screen: a win on the machine, the double-up button,
// and the card table the scene builds for it.

#include <cstdint>
#include <string>

#include "game/bonus/CardManager.h"
#include "game/machine/MachineFixture.h"
#include "game/state/Credits.h"
#include "game/state/OwedCredits.h"
#include "game/state/StoredKeys.h"
#include "platform/core/SceneObject.h"
#include "support/TempDir.h"

namespace double_up_testing {

using namespace machine_testing;
using game::CardManager;
using game::OwedCredits;

// Frames of one card move (0.7 s) and of one half of a turn (0.2 s) at 60 fps, each with the
// frame in which the routine finds itself done.
inline constexpr int kMoveFrames = 43;
inline constexpr int kHalfTurnFrames = 13;
inline constexpr int kLossPauseFrames = 120;

inline constexpr const char* kGuessButtons[6] = {"OnBlackButtonClicked",  "OnRedButtonClicked",
                                                 "OnBlack1ButtonClicked", "OnRed1ButtonClicked",
                                                 "OnBlack2ButtonClicked", "OnRed2ButtonClicked"};

class DoubleUpFixture : public MachineFixture {
  protected:
    testing_support::TempDir pictures;

    // The card pictures exist, so that a test can see which face a card shows.
    void SetUp() override {
        for (int theme = 1; theme <= 3; ++theme) {
            const auto folder = pictures.path() / ("Theme" + std::to_string(theme)) / "DoubleUp";
            std::filesystem::create_directories(folder);
            for (const char* name : {"card_back", "card_0", "card_1", "card_2", "card_3"}) {
                testing_support::WritePng(folder / (std::string(name) + ".png"), 20, 29);
            }
        }
        OpenTheme(1);
    }
    void OpenTheme(int theme, std::int64_t balance = 100000) {
        Open(theme, balance, kSeed, {}, Harness::Options{.assetRoot = pictures.path()});
    }
    CardManager& cards() { return *h->Object("doubleUpPanel").GetComponent<CardManager>(); }
    std::int64_t Balance() { return GLOBAL::totalCredit; }
    std::int64_t StoredBalance() { return GLOBAL::ReadStoredBalance(-1); }
    std::int64_t OwedStake() { return h->prefs().GetLong(game::stored_keys::DOUBLE_UP_STAKE, -1); }
    bool StakeOut() { return h->prefs().HasKey(game::stored_keys::DOUBLE_UP_STAKE); }

    // As after a spin that won `win` (already credited) with the machine idle: the double-up
    // button is pressed.
    void OpenWithWin(float win) {
        GLOBAL::CurrentWin = win;
        GLOBAL::ChangeCredit(game::CreditsOf(win), game::LedgerReason::LineWin);
        machine().DoubleUpBtn->SetActive(true);
        ASSERT_TRUE(h->Touch("DoubleUpBtn"));
    }
    // Runs until the dealt card has reached the middle and the buttons are free.
    void WaitForDeal() {
        RunUntil([this] { return !h->IsActive("doubleUpTopCollider"); }, 2.0);
    }
    // A guess with the face the card will show.
    void Guess(const char* button, int face) {
        h->random().Push(face);
        ASSERT_TRUE(h->Touch(button)) << button << " could not be touched";
    }
    std::string Stake() { return h->Label("txtWin"); }
    std::string Message() {
        return h->Object("doubleUpWinPopUp").FindChild("txtMessage")->label()->text;
    }
    bool PopupShown() { return h->IsActive("doubleUpWinPopUp"); }
    std::string CardFace() {
        platform::SceneObject* card = cards().card();
        return card != nullptr && card->sprite() != nullptr ? card->sprite()->spriteName() : "";
    }
};

}  // namespace double_up_testing
