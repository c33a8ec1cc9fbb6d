// The ledger and the game tables beside it: appending, reading back and pruning.
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"
#include "platform/store/PrefsStoreImpl.h"

namespace platform {

using namespace prefs_detail;

namespace {

// An absent value goes in as NULL, which ReadEntry turns back into nullopt, so an entry without a
// game stays distinct from one whose game is 0.
void BindOptional(sqlite3_stmt* statement, int index, const std::optional<std::int64_t>& value) {
    if (value) {
        sqlite3_bind_int64(statement, index, *value);
    } else {
        sqlite3_bind_null(statement, index);
    }
}

// Fills the entry by column position, so the ledger queries that feed it have to select their six
// columns in this order. ColumnText copies the text, which lets the entry outlive the next step of
// the statement.
PrefsStore::LedgerEntry ReadEntry(sqlite3_stmt* statement) {
    PrefsStore::LedgerEntry entry{sqlite3_column_int64(statement, 0), ColumnText(statement, 1),
                                  sqlite3_column_int64(statement, 2), ColumnText(statement, 3),
                                  sqlite3_column_int64(statement, 4), std::nullopt};
    // sqlite3_column_int64 gives 0 for a NULL, so the type is asked first.
    if (sqlite3_column_type(statement, 5) == SQLITE_INTEGER) {
        entry.game = sqlite3_column_int64(statement, 5);
    }
    return entry;
}

// The kind of each cell follows the value stored, not the column's declared type: a stored 7 comes
// back as an integer, a real 1.5 as the text "1.5". Cells keep the query's column order.
PrefsStore::GameRow ReadRow(sqlite3_stmt* statement) {
    PrefsStore::GameRow row;
    const int columns = sqlite3_column_count(statement);
    for (int c = 0; c < columns; ++c) {
        switch (sqlite3_column_type(statement, c)) {
            case SQLITE_INTEGER:
                row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(statement, c)));
                break;
            case SQLITE_NULL:
                row.emplace_back(std::monostate{});
                break;
            default:  // text, or anything else as its text
                row.emplace_back(ColumnText(statement, c));
                break;
        }
    }
    return row;
}

}  // namespace

bool PrefsStore::AppendLedgerEntry(const std::string& at, std::int64_t amount,
                                   const std::string& reason, std::int64_t balance,
                                   std::optional<std::int64_t> game) {
    if (impl_->Refused()) {
        return false;
    }
    const Use use(impl_->appendLedger);
    // SQLITE_STATIC makes SQLite keep the pointer without a copy. The caller's string lasts long
    // enough, as `use` clears the bindings before this call returns.
    sqlite3_bind_text(*use, 1, at.data(), static_cast<int>(at.size()), SQLITE_STATIC);
    sqlite3_bind_int64(*use, 2, amount);
    sqlite3_bind_text(*use, 3, reason.data(), static_cast<int>(reason.size()), SQLITE_STATIC);
    sqlite3_bind_int64(*use, 4, balance);
    BindOptional(*use, 5, game);
    // Outside a transaction this step also commits, so a commit vetoed by the keeper arrives here
    // as a failed step.
    return impl_->Wrote(sqlite3_step(*use) == SQLITE_DONE, "cannot append to the ledger");
}

std::int64_t PrefsStore::LedgerEntryCount() const {
    const Use use(impl_->countLedger);
    if (sqlite3_step(*use) != SQLITE_ROW) {
        impl_->Report("cannot count the ledger");
        return 0;
    }
    return sqlite3_column_int64(*use, 0);
}

std::vector<PrefsStore::LedgerEntry> PrefsStore::LedgerEntries(int last) const {
    std::vector<LedgerEntry> entries;
    const Use use(impl_->readLedger);
    sqlite3_bind_int(*use, 1, last > 0 ? last : -1);  // a negative limit is none
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(*use)) == SQLITE_ROW) {
        entries.push_back(ReadEntry(*use));
    }
    // A failure part way is logged, and the entries read up to then are still returned.
    if (rc != SQLITE_DONE) {
        impl_->Report("cannot read the ledger");
    }
    return entries;
}

std::vector<PrefsStore::LedgerEntry> PrefsStore::LedgerEntriesFromGame(
    std::int64_t firstGame) const {
    // Entries are written in the order the games are played, so reading back from the newest
    // stops at the first one of an older game: the ledger may be far longer than the games kept.
    std::vector<LedgerEntry> entries;
    const Use use(impl_->readLedgerBack);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(*use)) == SQLITE_ROW) {
        LedgerEntry entry = ReadEntry(*use);
        // An entry without a game never stops the walk. With firstGame 5 and the games 7, none, 5,
        // 4 met from the newest back, three entries are kept and the walk stops at 4.
        if (entry.game && *entry.game < firstGame) {
            break;
        }
        entries.push_back(std::move(entry));
    }
    // The break above leaves rc at SQLITE_ROW, so that value is a normal end here and not a
    // failure.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        impl_->Report("cannot read the ledger");
    }
    return {entries.rbegin(), entries.rend()};
}

bool PrefsStore::AppendGameRow(GameTable table, const GameRow& row) {
    if (impl_->Refused()) {
        return false;
    }
    const Use use(impl_->gameInsert[static_cast<std::size_t>(table)]);
    if (*use == nullptr) {
        return false;  // opened read only
    }
    for (std::size_t c = 0; c < row.size(); ++c) {
        // SQLite numbers parameters from 1, so row[0] goes to parameter 1. A row with fewer cells
        // than parameters leaves the rest NULL, as the previous use cleared its bindings.
        const int index = static_cast<int>(c) + 1;
        if (const auto* number = std::get_if<std::int64_t>(&row[c])) {
            sqlite3_bind_int64(*use, index, *number);
        } else if (const auto* text = std::get_if<std::string>(&row[c])) {
            sqlite3_bind_text(*use, index, text->data(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else {
            sqlite3_bind_null(*use, index);
        }
    }
    return impl_->Wrote(sqlite3_step(*use) == SQLITE_DONE, "cannot record a game");
}

std::vector<PrefsStore::GameRow> PrefsStore::GameRows(GameTable table, std::int64_t firstSpin,
                                                      std::int64_t lastSpin) const {
    std::vector<GameRow> rows;
    const Use use(impl_->gameRange[static_cast<std::size_t>(table)]);
    sqlite3_bind_int64(*use, 1, firstSpin);
    sqlite3_bind_int64(*use, 2, lastSpin);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(*use)) == SQLITE_ROW) {
        rows.push_back(ReadRow(*use));
    }
    if (rc != SQLITE_DONE) {
        impl_->Report("cannot read the games played");
    }
    return rows;
}

PrefsStore::SpinSpan PrefsStore::Spins(bool counted) const {
    const Use use(impl_->spinSpan);
    sqlite3_bind_int(*use, 1, counted ? 1 : 0);
    if (sqlite3_step(*use) != SQLITE_ROW) {
        impl_->Report("cannot count the spins played");
        return {};
    }
    return {sqlite3_column_int64(*use, 0), sqlite3_column_int64(*use, 1),
            sqlite3_column_int64(*use, 2)};
}

// Outside a transaction each table commits on its own and a failed prune does not stop the next
// one. Inside one, the failure dooms the transaction and Refused ends the loop at the next table.
bool PrefsStore::PruneGamesBefore(std::int64_t firstKept) {
    bool ok = true;
    for (Statement& prune : impl_->gamePrune) {
        if (impl_->Refused() || prune.get() == nullptr) {
            return false;
        }
        const Use use(prune);
        sqlite3_bind_int64(*use, 1, firstKept);
        // Wrote stands left of && so that it still runs when ok is already false; the other way
        // round, a failure in one table would skip the prune of the next.
        ok = impl_->Wrote(sqlite3_step(*use) == SQLITE_DONE, "cannot prune the oldest games") && ok;
    }
    return ok;
}

}  // namespace platform
