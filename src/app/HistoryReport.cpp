/*
 * Turns the spins kept in a saved game into text, one row per spin, and says whether they agree
 * with the ledger. The audit supplies both the spins and the verdict; PrintHistory picks the last
 * of them, and Line builds each row with the helpers for symbols, grids and steps. The verdict
 * covers the whole audit, not just the rows shown, and decides the exit status.
 */
#include "app/HistoryReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/scenes/AssetCatalog.h"
#include "game/state/HistoryAudit.h"
#include "platform/store/PrefsStore.h"

namespace app {
namespace {

// A kind outside the name table comes out as a question mark and its number, so -1 gives ?-1
// instead of an index outside the array.
std::string Symbol(int kind) {
    if (kind < 0 || kind >= static_cast<int>(game::assets::SYMBOL_NAMES.size())) {
        return "?" + std::to_string(kind);
    }
    return std::string(game::assets::SYMBOL_NAMES[static_cast<std::size_t>(kind)]);
}

// The three visible rows, top row first, reels left to right.
std::string GridText(const game::SymbolGrid& grid) {
    std::string text = "[";
    // Row 2 is the top of the grid and row 0 the bottom; a bar follows rows 2 and 1, and the
    // bracket closes after row 0.
    for (int row = 2; row >= 0; --row) {
        for (std::size_t reel = 0; reel < grid[static_cast<std::size_t>(row)].size(); ++reel) {
            text += (reel > 0 ? " " : "") + Symbol(grid[static_cast<std::size_t>(row)][reel]);
        }
        text += row > 0 ? " | " : "]";
    }
    return text;
}

// Every step brings its own leading space: choice 2, shown 5 and amount 300 add " 2->5=300". No
// steps give an empty string.
std::string Steps(const std::vector<game::GameStep>& steps) {
    std::string text;
    for (const game::GameStep& step : steps) {
        text += " " + std::to_string(step.choice) + "->" + std::to_string(step.shown) + "=" +
                std::to_string(step.amount);
    }
    return text;
}

std::string Line(const game::SpinRecord& spin) {
    std::string text = "#" + std::to_string(spin.id) + "  " + spin.at + "  theme " +
                       std::to_string(spin.theme) + "  " + std::to_string(spin.lines) +
                       (spin.lines == 1 ? " line x " : " lines x ") +
                       std::to_string(spin.betPerLine) + "  " + (spin.free ? "free" : "paid") +
                       (spin.automatic ? ", auto" : "");
    // Leaves before the grid and the results are read, since this spin has none saved; the
    // balances are still shown.
    if (!spin.stopped) {
        return text + "  no grid kept (the game ended before the spin's grid was saved)  balance " +
               std::to_string(spin.balanceBefore) + " -> " + std::to_string(spin.balanceAfter);
    }
    text += "  " + GridText(spin.grid);
    for (const game::PaidLine& line : spin.paidLines) {
        text += "  line " + std::to_string(line.line) + ": " + std::to_string(line.count) + " x " +
                Symbol(line.symbol) + " = " + std::to_string(line.amount);
    }
    text += "  win " + std::to_string(spin.lineWin) +
            (spin.intoFreeSpinRun ? " (into the free-spin run)" : "");
    if (spin.freeSpinsGiven > 0) {
        text += "  " + std::to_string(spin.scatters) +
                " scatters: " + std::to_string(spin.freeSpinsGiven) + " free spins";
    }
    // The optional is tested before it is dereferenced. Its value is the index into the names, so
    // their order has to follow the enumerators.
    if (spin.bonusOpened) {
        text += "  " + std::to_string(spin.bonusSymbols) + " bonus: " +
                std::string(game::BONUS_GAME_NAMES[static_cast<std::size_t>(*spin.bonusOpened)]);
    }
    for (const game::BonusGameRecord& bonus : spin.bonusGames) {
        text += " moves" + Steps(bonus.steps) + (bonus.paid ? ", paid " : ", owed ") +
                std::to_string(bonus.win);
    }
    for (const game::DoubleUpRecord& doubleUp : spin.doubleUps) {
        text += "  double-up of " + std::to_string(doubleUp.stake) + ":" + Steps(doubleUp.steps) +
                (doubleUp.paid ? ", paid " : ", owed ") + std::to_string(doubleUp.win);
    }
    return text + "  balance " + std::to_string(spin.balanceBefore) + " -> " +
           std::to_string(spin.balanceAfter);
}

}  // namespace

// `last` must not be negative: the cast to an unsigned type would make it huge, and every spin
// kept would be printed.
int PrintHistory(const platform::PrefsStore& store, int last) {
    const game::HistoryAudit audit = game::HistoryAudit::Of(store);
    std::printf("Games played on %s\n", store.file().string().c_str());
    if (audit.spins.empty()) {
        std::printf("No spins recorded yet.\n");
    } else {
        const std::size_t shown = std::min(audit.spins.size(), static_cast<std::size_t>(last));
        std::printf(
            "\nLast %zu of the %zu spins kept (spin, when (UTC), theme, bet, grid from the "
            "top row down, paid lines, win, what followed, balance before and after):\n",
            shown, audit.spins.size());
        // With 50 spins kept and `last` 20, `shown` is 20 and the loop runs from 30 to 49; with 5
        // kept it runs from 0 to 4.
        for (std::size_t k = audit.spins.size() - shown; k < audit.spins.size(); ++k) {
            std::printf("%s\n", Line(audit.spins[k]).c_str());
        }
    }
    if (audit.ok()) {
        std::printf(
            "\nAll %zu spins kept agree with the ledger (%lld entries checked), their line "
            "wins worked out again from the grids.\n",
            audit.spins.size(), static_cast<long long>(audit.entriesChecked));
        return 0;
    }
    // The mismatch is dereferenced without a test, so the audit has to fill it in whenever ok() is
    // false.
    std::printf("\nThe games recorded do NOT agree with the ledger: %s.\n",
                audit.mismatch->c_str());
    return 1;
}

}  // namespace app
