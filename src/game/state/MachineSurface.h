#pragma once

// What the machine screen's other screens may ask of the machine, and all they may know of it:
// the balance and level labels, its focus, the hand-backs of the games played on top of it, and
// the spin itself. SlotMachine is the one implementation; the folders below the machine reach
// it only through Current(), so they never need the machine's whole class.

#include <cstdint>

namespace game {

class MachineSurface {
  public:
    // The machine of the loaded machine screen (SlotMachine::instance); nullptr on any other
    // screen.
    static MachineSurface* Current();

    // true while nothing covers the machine: its back key leaves the screen. Screens that open
    // over it clear it and set it again when they close.
    bool IsGameSceneactive = false;
    // Set by the double-up game once its stake is taken: that win is not offered again.
    bool isDoubleUpActivated = false;

    virtual void ShowCredits() = 0;  // the balance label, at once
    virtual void ShowTotalWin(float win) = 0;
    virtual void displayLevelNumber() = 0;
    virtual void SpinSlotMachine() = 0;
    // The after-spin steps a bonus game interrupted, taken up again.
    virtual void PrformSpinOverActions() = 0;
    virtual void CheckForNextSpin() = 0;
    // The double-up button: every routine of the machine stops, and what they would have
    // closed (a win popup, the coin shower) is closed now, so the machine takes up normally when
    // the double-up game hands back.
    virtual void OnDoubleUpOpened() = 0;

    // A bonus game has paid `win` for the spin in progress: the WIN box counts it up with the
    // spin's other wins.
    virtual void AddBonusWinToSpin(std::int64_t win) = 0;
    // The machine's own win band of a bonus game's win, measured against the spin's total bet.
    struct WinBand {
        int popup = -1;    // the band's popup entry (its banner and sound); -1 below the bands
        bool top = false;  // the biggest band
    };
    virtual WinBand BonusWinBand(std::int64_t win) const = 0;
    // A celebration is on screen (a win popup or banner, the bonus-win popup, the level-up
    // message): an interstitial asked for now waits until it has closed.
    virtual bool CelebrationShowing() const = 0;

  protected:
    MachineSurface() = default;
    ~MachineSurface() = default;
    MachineSurface(const MachineSurface&) = default;
    MachineSurface& operator=(const MachineSurface&) = default;
};

}  // namespace game
