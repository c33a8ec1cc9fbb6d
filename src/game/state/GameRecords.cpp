/*
 * Turns spins, bonus moves and double-up guesses into rows for the store's game tables.
 * `currentSpin` ties them together: starting a spin sets it, and the later calls write under it.
 * Double-up rows go straight into the caller's transaction and a paid start into that of its bet,
 * while the other rows queue in `pending`. WritePending writes the queue inside a transaction and
 * PendingWritten empties it only after the commit, so a failed save drops no row; Flush does both
 * by itself.
 */
#include "game/state/GameRecords.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/state/GLOBAL.h"
#include "game/state/LinePay.h"
#include "game/state/RecordText.h"
#include "platform/Services.h"
#include "platform/run/RunValue.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

using Table = platform::PrefsStore::GameTable;
using Row = platform::PrefsStore::GameRow;

// Spin rows and step rows share one queue, which keeps them in the order of play, so each carries
// its table with it.
struct PendingRow {
    Table table;
    Row row;
};

// The spin in progress (0: none yet in this run) and the bonus game it opened.
thread_local std::int64_t currentSpin = platform::RunValue(currentSpin, std::int64_t{0});
thread_local std::optional<BonusGame> currentBonus =
    platform::RunValue(currentBonus, std::optional<BonusGame>{});
// Rows that wait for the next change the store takes, oldest first; `written` of them went into
// the transaction under way.
thread_local std::vector<PendingRow> pending =
    platform::RunValue(pending, std::vector<PendingRow>{});
thread_local std::size_t written = platform::RunValue(written, std::size_t{0});

std::int64_t Flag(bool value) {
    return value ? 1 : 0;
}

// A row of the spins table: `part`'s own columns set, the others NULL.
Row SpinRow(std::int64_t spin, std::string_view part) {
    Row row(record_columns::SPINS_COUNT, std::monostate{});
    row[record_columns::SPIN] = spin;
    row[record_columns::PART] = std::string(part);
    return row;
}

// The stamp is taken when the spin starts, so a free spin that waits in `pending` keeps that time
// and not the time it was saved.
Row StartRow(std::int64_t spin, const GameRecords::SpinStart& start) {
    namespace col = record_columns;
    Row row = SpinRow(spin, col::START_PART);
    row[col::AT] = LedgerStamp();
    row[col::THEME] = std::int64_t{start.theme};
    row[col::LINES] = std::int64_t{start.lines};
    row[col::BET] = std::int64_t{start.betPerLine};
    row[col::FREE] = Flag(start.free);
    row[col::AUTO] = Flag(start.automatic);
    row[col::BALANCE] = start.balanceBefore;
    return row;
}

// `choice` and `shown` may be NULL, and that carries meaning: a double-up row without a choice is
// its stake, on which GameHistory opens a new double-up. The values stand in the column order of
// the steps table.
Row StepRow(std::int64_t spin, std::string_view game, std::optional<std::int64_t> choice,
            std::optional<std::int64_t> shown, std::int64_t amount) {
    auto value = [](std::optional<std::int64_t> v) -> platform::PrefsStore::GameValue {
        if (v) {
            return *v;
        }
        return std::monostate{};
    };
    return {std::monostate{}, spin, std::string(game), value(choice), value(shown), amount};
}

// A new spin's start row, and at every hundredth spin the oldest pruned once a batch beyond the
// kept ones is there.
bool WriteStart(platform::PrefsStore& prefs, const Row& row) {
    bool ok = prefs.AppendGameRow(Table::Spins, row);
    const auto* spin = std::get_if<std::int64_t>(&row[record_columns::SPIN]);
    if (spin == nullptr || *spin % GameRecords::PRUNE_BATCH != 0) {
        return ok;
    }
    // Spins are numbered one after the other, so the ends of the table tell how many it holds.
    const platform::PrefsStore::SpinSpan span = prefs.Spins();
    // With spins 1 to 1100 held, 1100 >= 1000 + 100 is met, so those before 1100 - 1000 + 1 = 101
    // go and 1000 stay. At spin 1200 the table is back at 1100 and the next hundred goes.
    if (span.newest - span.oldest + 1 >= GameRecords::KEPT_SPINS + GameRecords::PRUNE_BATCH) {
        ok = prefs.PruneGamesBefore(span.newest - GameRecords::KEPT_SPINS + 1) && ok;
    }
    return ok;
}

std::optional<std::int64_t> NewestStored() {
    const std::int64_t newest = platform::Services::prefs().Spins().newest;
    return newest > 0 ? std::optional<std::int64_t>(newest) : std::nullopt;
}

}  // namespace

// The number in memory comes first: a free spin's start may still wait in `pending`, and the
// store's newest number would then be given out twice. The store is asked only while this run has
// had no spin; an empty store leads to spin 1.
std::int64_t GameRecords::NextSpin() {
    std::int64_t last = currentSpin;
    if (last == 0) {
        last = NewestStored().value_or(0);
    }
    return last + 1;
}

// The new number is set before the change, so GameOf already names this spin while the bet is
// booked. If the bet is refused, number and bonus game go back to what they were, and the next try
// gets the same number. A gap would upset pruning and paging, which work out how many spins there
// are from the numbers.
bool GameRecords::StartPaidSpin(const SpinStart& start, std::int64_t bet) {
    const std::int64_t before = currentSpin;
    const std::optional<BonusGame> bonusBefore = currentBonus;
    currentSpin = NextSpin();
    currentBonus.reset();
    const Row row = StartRow(currentSpin, start);
    if (GLOBAL::ChangeCredit(SubtractCredits(0, bet), LedgerReason::Bet,
                             [row](platform::PrefsStore& prefs) { WriteStart(prefs, row); })) {
        return true;
    }
    currentSpin = before;
    currentBonus = bonusBefore;
    return false;
}

void GameRecords::StartFreeSpin(const SpinStart& start) {
    currentSpin = NextSpin();
    currentBonus.reset();
    pending.push_back({Table::Spins, StartRow(currentSpin, start)});
}

void GameRecords::GridRead(const GridOutcome& outcome) {
    if (currentSpin == 0) {
        return;  // a grid read with no spin set going (a test driving the machine by hand)
    }
    const std::vector<PaidLine> paid = PaidLinesOf(outcome.grid, outcome.lines, outcome.betPerLine);
    // Kept for BonusStep, which records the moves under this game's name.
    currentBonus = outcome.bonusOpened;
    const std::string bonusName =
        outcome.bonusOpened
            ? std::string(BONUS_GAME_NAMES[static_cast<std::size_t>(*outcome.bonusOpened)])
            : std::string();
    namespace col = record_columns;
    Row row = SpinRow(currentSpin, col::OUTCOME_PART);
    row[col::BALANCE] = outcome.balanceAfter;
    row[col::GRID] = GridText(outcome.grid);
    row[col::PAID_LINES] = PaidLinesText(paid);
    // The sum of the very lines stored beside it, which HistoryAudit later compares with the grid.
    row[col::LINE_WIN] = TotalOf(paid);
    row[col::INTO_RUN] = Flag(outcome.intoRun);
    row[col::SCATTERS] = std::int64_t{outcome.scatters};
    row[col::FREE_SPINS] = std::int64_t{outcome.freeSpinsGiven};
    row[col::BONUS_SYMBOLS] = std::int64_t{outcome.bonusSymbols};
    row[col::BONUS_GAME] = bonusName;
    pending.push_back({Table::Spins, std::move(row)});
}

void GameRecords::BonusStep(const GameStep& step) {
    if (currentSpin == 0) {
        return;
    }
    const std::string_view name =
        currentBonus ? BONUS_GAME_NAMES[static_cast<std::size_t>(*currentBonus)] : "bonus";
    pending.push_back(
        {Table::GameSteps, StepRow(currentSpin, name, step.choice, step.shown, step.amount)});
}

bool GameRecords::WriteDoubleUpStake(platform::PrefsStore& prefs, std::int64_t stake) {
    const std::optional<std::int64_t> spin = GameOf(LedgerReason::DoubleUpStake);
    // With no spin to file the stake under, nothing is left unwritten, so this does not count as a
    // failure.
    if (!spin) {
        return true;
    }
    return prefs.AppendGameRow(Table::GameSteps,
                               StepRow(*spin, DOUBLE_UP_NAME, std::nullopt, std::nullopt, stake));
}

bool GameRecords::WriteDoubleUpGuess(platform::PrefsStore& prefs, const GameStep& guess) {
    const std::optional<std::int64_t> spin = GameOf(LedgerReason::DoubleUpPaid);
    if (!spin) {
        return true;
    }
    return prefs.AppendGameRow(
        Table::GameSteps, StepRow(*spin, DOUBLE_UP_NAME, guess.choice, guess.shown, guess.amount));
}

std::optional<std::int64_t> GameRecords::GameOf(LedgerReason reason) {
    if (!BelongsToGame(reason)) {
        return std::nullopt;
    }
    if (currentSpin != 0) {
        return currentSpin;
    }
    return NewestStored();
}

// `written` outlives the loop: it tells PendingWritten how many rows from the front went in, so a
// row queued later stays for the next transaction. A row that fails does not stop the others, but
// the result is false.
bool GameRecords::WritePending(platform::PrefsStore& prefs) {
    bool ok = true;
    for (written = 0; written < pending.size(); ++written) {
        const PendingRow& row = pending[written];
        // A waiting start goes through WriteStart because a free spin can also be the hundredth
        // one, at which old spins are pruned. The table is tested first, as the same column index
        // means something else in a step row.
        const bool start =
            row.table == Table::Spins &&
            std::get_if<std::string>(&row.row[record_columns::PART]) != nullptr &&
            std::get<std::string>(row.row[record_columns::PART]) == record_columns::START_PART;
        ok = (start ? WriteStart(prefs, row.row) : prefs.AppendGameRow(row.table, row.row)) && ok;
    }
    return ok;
}

void GameRecords::PendingWritten() {
    pending.erase(pending.begin(),
                  pending.begin() + static_cast<std::ptrdiff_t>(std::min(written, pending.size())));
    written = 0;
}

void GameRecords::Flush() {
    if (pending.empty()) {
        return;
    }
    platform::PrefsStore& prefs = platform::Services::prefs();
    platform::PrefsStore::Transaction transaction(prefs);
    // Commit is tried only when each row was written. On failure the queue stays whole and
    // `written` returns to 0, so a later PendingWritten cannot drop rows that never reached the
    // store.
    if (WritePending(prefs) && transaction.Commit()) {
        PendingWritten();
        return;
    }
    written = 0;
    platform::LogLine(GLOBAL::SAVE_FAILED_MESSAGE + " (the record of the last games played)");
}

}  // namespace game
