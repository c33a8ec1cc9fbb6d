/*
 * Rebuilds spins from what the store holds: a start row, an outcome row, game-step rows and ledger
 * entries, joined by the spin's number. Read works in a fixed order, since outcomes and steps need
 * the spin made from its start row, and ReadPayouts needs the steps and the recorded balance. A
 * cell that is missing or of the wrong type gives a default instead of an error. Rows that cannot
 * be understood are passed over, with a line in `problems` when the caller gave a list.
 */
#include "game/state/GameHistory.h"

#include <algorithm>
#include <map>
#include <string>

#include "game/state/Credits.h"
#include "game/state/Ledger.h"
#include "game/state/RecordText.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

using Row = platform::PrefsStore::GameRow;
namespace col = record_columns;

// A column that is missing, NULL or holds text gives 0; where NULL and 0 mean different things,
// IsNull has to be asked as well.
std::int64_t Number(const Row& row, std::size_t column) {
    if (column < row.size()) {
        if (const auto* number = std::get_if<std::int64_t>(&row[column])) {
            return *number;
        }
    }
    return 0;
}

bool IsNull(const Row& row, std::size_t column) {
    return column >= row.size() || std::holds_alternative<std::monostate>(row[column]);
}

std::string Text(const Row& row, std::size_t column) {
    if (column < row.size()) {
        if (const auto* text = std::get_if<std::string>(&row[column])) {
            return *text;
        }
    }
    return {};
}

// Clamped before the cast, so an oversized stored number such as 5'000'000'000 becomes
// 1'000'000'000 instead of wrapping to an unrelated int.
int Small(const Row& row, std::size_t column) {
    return static_cast<int>(
        std::clamp<std::int64_t>(Number(row, column), -1'000'000'000, 1'000'000'000));
}

std::string SpinName(std::int64_t spin) {
    return "spin " + std::to_string(spin);
}

// Grid and paid lines are both parsed before either is stored, so a spin never gets one without
// the other. When one of them fails, `stopped` is not set and the wins stay untouched; only the
// balance is taken in either case.
void ReadOutcome(const Row& row, SpinRecord& spin, std::vector<std::string>* problems) {
    const std::optional<SymbolGrid> grid = GridFromText(Text(row, col::GRID));
    spin.balanceAfter = Number(row, col::BALANCE);
    const std::optional<std::vector<PaidLine>> lines =
        PaidLinesFromText(Text(row, col::PAID_LINES));
    if (!grid || !lines) {
        if (problems != nullptr) {
            problems->push_back(SpinName(spin.id) + ": its " + (grid ? "paid lines '" : "grid '") +
                                (grid ? Text(row, col::PAID_LINES) : Text(row, col::GRID)) +
                                "' cannot be read");
        }
        return;
    }
    spin.stopped = true;
    spin.grid = *grid;
    spin.paidLines = *lines;
    spin.lineWin = Number(row, col::LINE_WIN);
    spin.intoFreeSpinRun = Number(row, col::INTO_RUN) != 0;
    spin.scatters = Small(row, col::SCATTERS);
    spin.freeSpinsGiven = Small(row, col::FREE_SPINS);
    spin.bonusSymbols = Small(row, col::BONUS_SYMBOLS);
    const std::string bonus = Text(row, col::BONUS_GAME);
    spin.bonusOpened = BonusGameNamed(bonus);
    // An unknown bonus name does not undo the outcome: the spin keeps its grid and wins, and only
    // `bonusOpened` stays empty.
    if (!bonus.empty() && !spin.bonusOpened && problems != nullptr) {
        problems->push_back(SpinName(spin.id) + ": it opened a bonus game '" + bonus +
                            "' this game does not have");
    }
}

// Adds one step row to its spin. Rows have to come in the order of play, since a guess joins the
// double-up opened last and the last step of a game is later read as its result.
void ReadStep(const Row& row, SpinRecord& spin, std::vector<std::string>* problems) {
    const std::string game = Text(row, col::STEP_GAME);
    const GameStep step{Small(row, col::CHOICE), Small(row, col::SHOWN), Number(row, col::AMOUNT)};
    if (game == DOUBLE_UP_NAME) {
        // The NULL choice is what marks a stake row, as WriteDoubleUpStake writes it. Number would
        // turn it into 0, which could pass for a guess.
        if (IsNull(row, col::CHOICE)) {  // the stake, which opens a double-up
            DoubleUpRecord doubleUp;
            doubleUp.id = Number(row, col::STEP_SEQ);
            doubleUp.spinId = spin.id;
            doubleUp.stake = step.amount;
            spin.doubleUps.push_back(std::move(doubleUp));
        } else if (!spin.doubleUps.empty()) {
            spin.doubleUps.back().steps.push_back(step);
        } else if (problems != nullptr) {
            problems->push_back(SpinName(spin.id) + ": a double-up guess without its stake");
        }
        return;
    }
    const std::optional<BonusGame> bonus = BonusGameNamed(game);
    if (!bonus) {
        if (problems != nullptr) {
            problems->push_back(SpinName(spin.id) + ": a move of a game '" + game +
                                "' this game does not have");
        }
        return;
    }
    // The first move opens the spin's one bonus game record and lends it its sequence number;
    // later moves join the same record.
    if (spin.bonusGames.empty()) {
        BonusGameRecord game;
        game.id = Number(row, col::STEP_SEQ);
        game.spinId = spin.id;
        game.game = *bonus;
        spin.bonusGames.push_back(std::move(game));
    }
    spin.bonusGames.back().steps.push_back(step);
}

// What the bonus games and double-ups paid, from the ledger entries that belong to the spin.
void ReadPayouts(const std::vector<platform::PrefsStore::LedgerEntry>& entries, SpinRecord& spin) {
    std::vector<std::int64_t> bonusPaid;
    std::vector<std::int64_t> doubleUpPaid;
    for (const auto& entry : entries) {
        if (entry.reason == LedgerReasonName(LedgerReason::BonusGamePaid)) {
            bonusPaid.push_back(entry.amount);
        } else if (entry.reason == LedgerReasonName(LedgerReason::DoubleUpPaid) ||
                   entry.reason == LedgerReasonName(LedgerReason::StakeReturned)) {
            doubleUpPaid.push_back(entry.amount);
        }
    }
    for (std::size_t k = 0; k < spin.bonusGames.size(); ++k) {
        BonusGameRecord& bonus = spin.bonusGames[k];
        // The last move's amount stands for the whole game; the moves are not added up.
        const std::int64_t fixed = bonus.steps.empty() ? 0 : bonus.steps.back().amount;
        // A game that won 0 counts as paid without a ledger entry. One with a win but no entry
        // keeps the win and stays unpaid, so the balance below leaves it out.
        bonus.paid = k < bonusPaid.size() || fixed == 0;
        bonus.win = k < bonusPaid.size() ? bonusPaid[k] : fixed;
    }
    for (std::size_t k = 0; k < spin.doubleUps.size(); ++k) {
        DoubleUpRecord& doubleUp = spin.doubleUps[k];
        const std::int64_t left =
            doubleUp.steps.empty() ? doubleUp.stake : doubleUp.steps.back().amount;
        doubleUp.paid = k < doubleUpPaid.size() || left == 0;
        doubleUp.win = k < doubleUpPaid.size() ? doubleUpPaid[k] : left;
    }
    // The record holds the balance after the line wins; what followed is added to it.
    for (const BonusGameRecord& bonus : spin.bonusGames) {
        spin.balanceAfter = AddCredits(spin.balanceAfter, bonus.paid ? bonus.win : 0);
    }
    for (const DoubleUpRecord& doubleUp : spin.doubleUps) {
        // The stake left the balance when the double-up opened, so it comes off whatever the
        // result. With 1050 after the line wins, a stake of 50 and a payout of 100, the balance
        // goes from 1050 to 1000 to 1100.
        spin.balanceAfter = AddCredits(SubtractCredits(spin.balanceAfter, doubleUp.stake),
                                       doubleUp.paid ? doubleUp.win : 0);
    }
}

std::vector<SpinRecord> Read(const platform::PrefsStore& prefs, int count, int skip,
                             std::vector<std::string>* problems) {
    std::vector<SpinRecord> spins;
    // Spins are numbered one after the other: the page is a span of numbers.
    const platform::PrefsStore::SpinSpan span = prefs.Spins();
    // With spins 151 to 1250 held, a skip of 20 and a count of 50 give last = 1230 and first =
    // 1181. Near the old end `first` stops at the oldest spin, so the page gets shorter.
    const std::int64_t last = span.newest - std::max(skip, 0);
    const std::int64_t first = std::max(span.oldest, last - std::max(count, 0) + 1);
    if (span.newest == 0 || count <= 0 || last < first) {
        return spins;
    }
    using Table = platform::PrefsStore::GameTable;
    const std::vector<Row> rows = prefs.GameRows(Table::Spins, first, last);
    // Maps a spin's number to its index in `spins`; an index stays good while the vector grows,
    // where a pointer would not.
    std::map<std::int64_t, std::size_t> at;
    for (const Row& row : rows) {
        // Start rows get a pass of their own, so an outcome finds its spin whichever of the two
        // rows comes first.
        if (Text(row, col::PART) != col::START_PART) {
            continue;
        }
        SpinRecord spin;
        spin.id = Number(row, col::SPIN);
        spin.at = Text(row, col::AT);
        spin.theme = Small(row, col::THEME);
        spin.lines = Small(row, col::LINES);
        spin.betPerLine = Small(row, col::BET);
        spin.free = Number(row, col::FREE) != 0;
        spin.automatic = Number(row, col::AUTO) != 0;
        // In a start row this column is the balance before the bet; in an outcome row the same
        // column is the balance after the line wins.
        spin.balanceBefore = Number(row, col::BALANCE);
        // Until its outcome says more: the bet taken.
        spin.balanceAfter =
            spin.free ? spin.balanceBefore
                      : SubtractCredits(spin.balanceBefore,
                                        static_cast<std::int64_t>(spin.lines) * spin.betPerLine);
        // Has to come before the push, while size() is still the index this spin will get.
        at[spin.id] = spins.size();
        spins.push_back(std::move(spin));
    }
    for (const Row& row : rows) {
        const std::string part = Text(row, col::PART);
        const auto found = at.find(Number(row, col::SPIN));
        if (part == col::OUTCOME_PART && found != at.end()) {
            ReadOutcome(row, spins[found->second], problems);
        } else if (part != col::START_PART && part != col::OUTCOME_PART && problems != nullptr) {
            problems->push_back(SpinName(Number(row, col::SPIN)) + ": a row of its record is '" +
                                part + "', neither its start nor its outcome");
        } else if (found == at.end() && problems != nullptr) {
            problems->push_back(SpinName(Number(row, col::SPIN)) +
                                ": its outcome is recorded without its start");
        }
    }
    for (const Row& row : prefs.GameRows(Table::GameSteps, first, last)) {
        if (const auto found = at.find(Number(row, col::STEP_SPIN)); found != at.end()) {
            ReadStep(row, spins[found->second], problems);
        }
    }
    std::map<std::int64_t, std::vector<platform::PrefsStore::LedgerEntry>> entries;
    for (auto& entry : prefs.LedgerEntriesFromGame(first)) {
        // The ledger is read from the page's first spin with no upper end, so entries of newer
        // spins, and those of no spin, are left out here.
        if (entry.game && at.contains(*entry.game)) {
            entries[*entry.game].push_back(std::move(entry));
        }
    }
    for (SpinRecord& spin : spins) {
        // A spin without entries gets an empty list from operator[]; it still needs this call to
        // settle its unpaid wins and its balance.
        ReadPayouts(entries[spin.id], spin);
    }
    std::reverse(spins.begin(), spins.end());  // newest first
    return spins;
}

}  // namespace

std::int64_t GameHistory::Count(const platform::PrefsStore& prefs) {
    return prefs.Spins(/*counted=*/true).count;
}

std::vector<SpinRecord> GameHistory::Newest(const platform::PrefsStore& prefs, int count,
                                            int skip) {
    return Read(prefs, count, skip, nullptr);
}

std::vector<SpinRecord> GameHistory::Newest(const platform::PrefsStore& prefs, int count, int skip,
                                            std::vector<std::string>& problems) {
    return Read(prefs, count, skip, &problems);
}

}  // namespace game
