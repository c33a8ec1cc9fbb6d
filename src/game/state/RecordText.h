#pragma once

// How a spin's grid and paid lines are written in the store's game tables: plain text a person
// can read with any SQLite shell. Grid: the four rows bottom up, separated by '/', each the five
// symbol kinds left to right separated by spaces ("3 5 1 0 2/4 4 9 1 0/8 7 6 5 4/1 2 3 4 5").
// Paid lines: "line:symbol:count:amount" for each, separated by spaces; empty for none.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/BonusGameChoice.h"
#include "game/state/SpinRecord.h"

namespace game {

// Where each value is in a row of the store's game tables (the tables' column order).
namespace record_columns {
// spins: a start row (with the spin's bet) and an outcome row (once its grid is read).
enum Spins : std::size_t {
    SEQ,
    SPIN,
    PART,
    AT,
    THEME,
    LINES,
    BET,
    FREE,
    AUTO,
    BALANCE,  // before the bet in the start row, after the line wins in the outcome row
    GRID,
    PAID_LINES,
    LINE_WIN,
    INTO_RUN,
    SCATTERS,
    FREE_SPINS,
    BONUS_SYMBOLS,
    BONUS_GAME,
    SPINS_COUNT
};
enum Steps : std::size_t { STEP_SEQ, STEP_SPIN, STEP_GAME, CHOICE, SHOWN, AMOUNT, STEPS_COUNT };
inline constexpr std::string_view START_PART = "start";
inline constexpr std::string_view OUTCOME_PART = "outcome";
}  // namespace record_columns

// The name a double-up's moves are recorded under, beside the bonus games' own names.
inline constexpr std::string_view DOUBLE_UP_NAME = "double_up";

std::string GridText(const SymbolGrid& grid);
// nullopt for a text that is not four rows of five symbol kinds.
std::optional<SymbolGrid> GridFromText(std::string_view text);

std::string PaidLinesText(const std::vector<PaidLine>& lines);
std::optional<std::vector<PaidLine>> PaidLinesFromText(std::string_view text);

std::optional<BonusGame> BonusGameNamed(std::string_view name);

}  // namespace game
