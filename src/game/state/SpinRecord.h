#pragma once

// What a game was, as the store keeps it: every spin with the grid it stopped on and what it
// paid, and the bonus games and double-ups it led to with every move the player made in them.
// The store writes each record in the transaction of the balance change it belongs to, so a
// record and its ledger entries are always kept together or not at all.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/state/BonusGameChoice.h"
#include "game/state/CONSTANT.h"

namespace game {

// The symbol kinds that stopped, grid[row][reel]: rows 0 to 2 the visible rows bottom up, row 3
// the entry slot above the window (kept because it was on the reel strip too).
inline constexpr int GRID_ROWS = 4;
using SymbolGrid = std::array<std::array<int, CONSTANT::REEL_COUNT>, GRID_ROWS>;

// One payline that paid.
struct PaidLine {
    int line = 0;             // 1 to 20, the number the machine shows
    int symbol = 0;           // the symbol kind that made the run (CONSTANT::OBJECT_TYPE)
    int count = 0;            // matching symbols from the first reel on, 3 to 5
    std::int64_t amount = 0;  // credits: the table's points times the bet per line
};

// One move in a bonus game or a double-up: what the player chose and what the game turned up.
//   pick the card: choice = the card touched (0 up, as laid out), shown = the face it turned
//   egg pick:      choice = the egg touched (0 up), shown = the number it held
//   odd or even:   choice = 1 odd, 0 even (OddOrEven::ODD, EVEN), shown = the number drawn
//   number spin:   choice = MainScript::HIGHER or LOWER, shown = the number drawn
//   double-up:     choice = the guess: 0 black, 1 red (the colour, x2), 2 to 5 the four faces
//                  (x4); shown = the face drawn (0 to 3: 0 and 2 black, 1 and 3 red)
// `amount` is what the game stands at after the move (the bonus so far, the stake).
struct GameStep {
    int choice = 0;
    int shown = 0;
    std::int64_t amount = 0;
};

// A bonus game, linked to the spin whose BONUS symbols opened it.
struct BonusGameRecord {
    std::int64_t id = 0;
    std::int64_t spinId = 0;
    BonusGame game = BonusGame::PickTheCard;
    std::vector<GameStep> steps;
    bool paid = false;     // false: the game had not paid when the record was last written
    std::int64_t win = 0;  // what it paid (its "bonus game paid" entry)
};

// A double-up, linked to the spin whose win was gambled.
struct DoubleUpRecord {
    std::int64_t id = 0;
    std::int64_t spinId = 0;
    std::int64_t stake = 0;  // taken out of the balance when it started
    std::vector<GameStep> steps;
    bool paid = false;     // false: the result had not been paid out yet
    std::int64_t win = 0;  // what came back (its "double-up paid" entry; 0 after a wrong guess)
};

// One spin. `id` counts spins from 1 in the order they were played.
struct SpinRecord {
    std::int64_t id = 0;
    std::string at;  // UTC, ISO 8601, like the ledger's entries
    int theme = 1;
    int lines = 0;
    int betPerLine = 0;
    bool free = false;       // a free spin: no bet taken
    bool automatic = false;  // one of a run of automatic spins
    // false for a spin whose bet was taken but whose grid was never saved (the game ended
    // during the spin, or before a grid that won nothing went in with the next change); grid and
    // outcome are then empty.
    bool stopped = false;
    SymbolGrid grid{};
    std::vector<PaidLine> paidLines;
    std::int64_t lineWin = 0;  // the sum of paidLines
    // Its line wins went into the free-spin run's chips (paid when the run ends), not straight
    // into the balance.
    bool intoFreeSpinRun = false;
    int scatters = 0;
    int freeSpinsGiven = 0;
    int bonusSymbols = 0;
    std::optional<BonusGame> bonusOpened;  // the game the BONUS symbols opened
    std::int64_t balanceBefore = 0;        // before the bet
    // Once everything the spin led to was paid: its bet and line wins, and what its bonus game
    // and double-ups paid (a free-spin run's chips come with the run's last spin).
    std::int64_t balanceAfter = 0;
    std::vector<BonusGameRecord> bonusGames;
    std::vector<DoubleUpRecord> doubleUps;
};

}  // namespace game
