#pragma once

// Credits that are out of the balance while a game runs on top of the machine: the line wins of
// a spin from the moment its grid is read until the after-spin steps book them (for a spin that
// opens a bonus game, only when that game hands back), the double-up stake from the moment it is
// taken until the result popup pays it, and a bonus game's winnings from the moment the game
// fixes them until they are added. Each is kept in the store together with the balance change
// that puts it out or pays it, so a program that ends in between (a quit, a kill) loses nothing:
// the next start of the machine screen pays what is still owed. Every write of an owed amount is
// a change of the balance for the store's sake: saved, or kept until the store takes it.

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/SpinRecord.h"

namespace platform {
class PrefsStore;
}

namespace game {

class OwedCredits {
  public:
    // 64-bit entries; absent when nothing is owed.

    // A spin's line wins, owed when its grid is read; settled inside the change that books them
    // (into the balance, or into the free-spin run's chips).
    static void OweSpinWin(std::int64_t win);
    static void SettleSpinWin(platform::PrefsStore& prefs);

    // The double-up game: the stake leaves the balance; later the stake has grown (a right
    // guess) or is lost (0, a wrong guess); the popup pays what is left of it.
    // false when the store could not save it: the stake then stays in the balance.
    static bool TakeDoubleUpStake(std::int64_t stake);
    // A guess: the stake it leaves (`guess.amount`), kept with the record of the guess. false
    // when the store could not save it: nothing changed, so the guess must not count.
    static bool SetDoubleUpStake(const GameStep& guess);
    static void PayDoubleUpStake(std::int64_t amount);

    // A bonus game: its winnings are fixed (owed), then added to the balance.
    static void OweBonusWin(std::int64_t win);
    static void PayBonusWin(std::int64_t win);

    // What was owed, for telling the player what came back.
    enum class Owed { SpinLineWins, DoubleUpStake, BonusWin };
    struct CreditedBack {
        Owed what;
        std::int64_t credits;
    };

    // Called when the machine screen starts: whatever is still owed is added to the balance
    // once, with one log line each, and the entries are removed. Returns the amounts paid back
    // (a lost stake, owed as 0, is not among them).
    static std::vector<CreditedBack> CreditBackOwed();
};

}  // namespace game
