#include "platform/store/PrefsStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/log/Log.h"
#include "platform/log/LogText.h"
#include "platform/store/PrefsStoreImpl.h"
#include "platform/store/StoreFileLock.h"
#include "platform/store/StoreKeeper.h"

namespace platform {

using namespace prefs_detail;

namespace {

// Another program (an audit, the sqlite3 shell) may hold the file for a moment; a write that
// waits longer is refused, as on a full disk.
constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kInMemory = ":memory:";
constexpr const char* kPageSizePragma = "PRAGMA page_size=1024";
// A bad file is kept as "<file>.corrupt-<date>-<time>".
constexpr std::string_view kSetAsideMark = ".corrupt-";

// The layout this game gives each of its tables, as PRAGMA table_info reports it.
struct Column {
    const char* name;
    const char* type;
    bool notNull;
    bool primaryKey;
};
struct TableLayout {
    const char* table;
    std::vector<Column> columns;
    // Columns a later version of the game added at the end: a table that stops just before them
    // is an older store's, and gains them when the store is opened to play.
    std::vector<Column> added = {};
    // The game tables: the column holding the number of the spin a row belongs to.
    const char* spinColumn = nullptr;
};
// Where each table is in OurTables().
constexpr std::size_t kLedgerTable = 1;
constexpr std::size_t kFirstGameTable = 2;
const std::vector<TableLayout>& OurTables() {
    static const std::vector<TableLayout> tables{
        {"prefs",
         {{"key", "TEXT", false, true},
          {"kind", "TEXT", true, false},
          {"value", "", false, false}}},
        // seq is the row id, so every entry gets the next number by itself.
        {"ledger",
         {{"seq", "INTEGER", false, true},
          {"at", "TEXT", false, false},
          {"amount", "INTEGER", false, false},
          {"reason", "TEXT", false, false},
          {"balance", "INTEGER", false, false}},
         {{"game", "INTEGER", false, false}}},
        // The game tables, in PrefsStore::GameTable order; what each column holds is the game's.
        // Two rows a spin, both appended: its start, with its bet, and its outcome, once its grid
        // is read; one table, so that a commit holding both touches one page of it.
        {"spins",
         {{"seq", "INTEGER", false, true},
          {"spin", "INTEGER", false, false},
          {"part", "TEXT", false, false},
          {"at", "TEXT", false, false},
          {"theme", "INTEGER", false, false},
          {"lines", "INTEGER", false, false},
          {"bet", "INTEGER", false, false},
          {"free", "INTEGER", false, false},
          {"auto", "INTEGER", false, false},
          {"balance", "INTEGER", false, false},
          {"grid", "TEXT", false, false},
          {"paid_lines", "TEXT", false, false},
          {"line_win", "INTEGER", false, false},
          {"into_run", "INTEGER", false, false},
          {"scatters", "INTEGER", false, false},
          {"free_spins", "INTEGER", false, false},
          {"bonus_symbols", "INTEGER", false, false},
          {"bonus_game", "TEXT", false, false}},
         {},
         "spin"},
        {"game_steps",
         {{"seq", "INTEGER", false, true},
          {"spin", "INTEGER", false, false},
          {"game", "TEXT", false, false},
          {"choice", "INTEGER", false, false},
          {"shown", "INTEGER", false, false},
          {"amount", "INTEGER", false, false}},
         {},
         "spin"},
    };
    return tables;
}

const TableLayout& GameLayout(PrefsStore::GameTable table) {
    return OurTables()[kFirstGameTable + static_cast<std::size_t>(table)];
}

std::vector<Column> AllColumns(const TableLayout& layout) {
    std::vector<Column> columns = layout.columns;
    columns.insert(columns.end(), layout.added.begin(), layout.added.end());
    return columns;
}

std::string ColumnList(const TableLayout& layout) {
    std::string out;
    for (const Column& column : AllColumns(layout)) {
        out += (out.empty() ? "" : ", ") + std::string(column.name);
    }
    return out;
}

std::string Declared(const Column& column) {
    std::string out = column.name;
    out += *column.type != '\0' ? std::string(" ") + column.type : std::string();
    out += column.notNull ? " NOT NULL" : "";
    out += column.primaryKey ? " PRIMARY KEY" : "";
    return out;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        out += (out.empty() ? "" : ", ") + part;
    }
    return out;
}

// `temporary` makes it in the connection's own memory, leaving the file as it is.
std::string CreateTableSql(const TableLayout& layout, bool temporary) {
    std::vector<std::string> columns;
    for (const Column& column : AllColumns(layout)) {
        columns.push_back(Declared(column));
    }
    return std::string("CREATE ") + (temporary ? "TEMP " : "") + "TABLE " + layout.table + "(" +
           Joined(columns) + ")";
}

// The URI that opens `file` as a file nobody writes to meanwhile: SQLite then takes no locks
// and makes no journal or shared-memory file beside it.
std::string ImmutableUri(const std::filesystem::path& file) {
    std::string uri = file.is_absolute() ? "file://" : "file:";
    for (const char c : file.string()) {
        if (c == '?' || c == '#' || c == '%') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Garbage and damaged files are set aside; anything else (permissions, a full disk, a lock)
// is the environment's fault, and moving the player's data away would not mend it.
Outcome Classify(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::BadFile
                                                                 : Outcome::Failed;
}

template <class Integer>
Integer SaturatingCast(double value) {
    constexpr auto kMin = static_cast<double>(std::numeric_limits<Integer>::min());
    constexpr auto kMax = static_cast<double>(std::numeric_limits<Integer>::max());
    if (value <= kMin) {
        return std::numeric_limits<Integer>::min();
    }
    if (value >= kMax) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(value);  // truncates toward zero
}

template <class Integer>
Integer SaturatingCast(std::int64_t value) {
    if (value < std::numeric_limits<Integer>::min()) {
        return std::numeric_limits<Integer>::min();
    }
    if (value > std::numeric_limits<Integer>::max()) {
        return std::numeric_limits<Integer>::max();
    }
    return static_cast<Integer>(value);
}

std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    out += std::string(suffix);
    return out;
}

// Moves a bad file and its journal files to one free "<file>.corrupt-<stamp>" name, so the
// player's old data stays available to anyone who wants to rescue it.
bool SetAside(const std::filesystem::path& file, std::filesystem::path& keptAs, std::string& why) {
    std::error_code ec;
    const std::string base = std::string(kSetAsideMark) + LocalStamp();
    keptAs = WithSuffix(file, base);
    for (int n = 2; std::filesystem::exists(keptAs, ec); ++n) {
        keptAs = WithSuffix(file, base + "-" + std::to_string(n));
    }
    std::filesystem::rename(file, keptAs, ec);
    if (ec) {
        why = "cannot rename it: " + ec.message();
        return false;
    }
    // A journal left under the old name would be replayed into the fresh store.
    for (const std::string_view journal : {"-wal", "-shm", "-journal"}) {
        const auto from = WithSuffix(file, journal);
        if (!std::filesystem::exists(from, ec)) {
            continue;
        }
        std::filesystem::rename(from, WithSuffix(keptAs, journal), ec);
        if (ec && !std::filesystem::remove(from, ec)) {
            why = "cannot move its journal '" + from.string() + "' away: " + ec.message();
            return false;
        }
    }
    return true;
}

// Names what sits at the store's path when it is not a file SQLite can use (or nothing, or a
// link to a regular file): such a thing is set aside like a damaged store. Opening a named pipe
// would wait for a writer forever; a dangling link would make SQLite create the store wherever
// the link happens to point.
std::string WhatIsInTheWay(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status own = fs::symlink_status(file, ec);
    if (ec || own.type() == fs::file_type::not_found) {
        return {};  // absent, or unreachable: SQLite's own error says more
    }
    const fs::file_status target = fs::status(file, ec);
    if (fs::is_symlink(own) && target.type() == fs::file_type::not_found) {
        return "a link to '" + LogText(fs::read_symlink(file, ec).string()) +
               "', which does not exist";
    }
    switch (target.type()) {
        case fs::file_type::regular:
        case fs::file_type::unknown:
            return {};
        case fs::file_type::directory:
            return "a folder, not a file";
        case fs::file_type::fifo:
            return "a named pipe, not a file";
        case fs::file_type::socket:
            return "a socket, not a file";
        case fs::file_type::block:
        case fs::file_type::character:
            return "a device, not a file";
        default:
            return ec ? "a link that cannot be followed (" + ec.message() + ")" : std::string();
    }
}

}  // namespace

Attempt PrefsStore::Impl::Connect(const std::filesystem::path& file, Access access) {
    name = file.string();
    const bool inMemory = name == kInMemory;
    const bool readOnly = access == Access::ReadOnly;
    std::error_code ec;
    // Without a journal beside it the file alone is the store, and it can be read as it stands.
    const bool immutable = readOnly && !std::filesystem::exists(name + "-wal", ec);
    // Reading a journal needs its index, which SQLite makes when it is missing; a reader that
    // made it takes it away again.
    if (readOnly && !immutable && !std::filesystem::exists(name + "-shm", ec)) {
        indexToRemove = name + "-shm";
    }
    const int flags = readOnly ? SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0)
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc =
        sqlite3_open_v2(immutable ? ImmutableUri(file).c_str() : name.c_str(), &db, flags, nullptr);
    auto fail = [&](int code, std::string reason) {
        Disconnect();
        return Attempt{Classify(code), std::move(reason), code};
    };
    if (rc != SQLITE_OK) {
        return fail(rc, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        return fail(SQLITE_READONLY, "the file is read-only");
    }
    // Checked before anything is written, so a file that is set aside is kept as it was; a
    // close must not fold (or delete) its journal either until the file has proved sound.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::vector<std::string> rows;
    if ((rc = Exec("PRAGMA quick_check", &rows)) != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(db));
    }
    if (rows.empty() || rows.front() != "ok") {
        return fail(SQLITE_CORRUPT, "damaged: " + (rows.empty() ? "no answer" : rows.front()));
    }
    rows.clear();
    std::set<std::string> missingTables;
    std::vector<std::string> additions;  // "table\tcolumn declaration"
    if (std::string problem = CheckLayouts(missingTables, additions); !problem.empty()) {
        return fail(SQLITE_NOTADB, problem);
    }
    // A store is made with small pages: every commit writes each page it changed once more (into
    // the write-ahead journal, or the rollback journal and the file), and a spin's commit changes
    // a few rows of three tables, so a quarter of SQLite's usual 4096 bytes writes a quarter as
    // much. It only takes effect while the file is still empty; an older store keeps its size.
    if (!readOnly && (rc = Exec(kPageSizePragma)) != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(db));
    }
    if (!readOnly && journal == Journal::InFileOnly) {
        // Exclusive first: the journal mode then needs no shared lock to change, and the
        // rollback journal is emptied, never left with a header, at each commit.
        if ((rc = Exec("PRAGMA locking_mode=EXCLUSIVE", &rows)) != SQLITE_OK) {
            return fail(rc, sqlite3_errmsg(db));
        }
        rows.clear();
        if ((rc = Exec("PRAGMA journal_mode=TRUNCATE", &rows)) != SQLITE_OK) {
            return fail(rc, sqlite3_errmsg(db));
        }
        if (!inMemory && (rows.empty() || rows.front() != "truncate")) {
            return fail(SQLITE_CANTOPEN, "its journal cannot be kept in the file alone (" +
                                             (rows.empty() ? "no answer" : rows.front()) + ")");
        }
    }
    // WAL commits are a single append, and synchronous=NORMAL writes each one to the file
    // before the call returns: a killed process loses nothing; only a power cut may lose the
    // last moments, never consistency.
    if (!readOnly && journal == Journal::WriteAhead &&
        (rc = Exec("PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(db));
    }
    if (!readOnly && journal == Journal::WriteAhead && !inMemory &&
        (rows.empty() || rows.front() != "wal")) {
        log.Write("prefs store: '" + name +
                  "' cannot use a write-ahead journal here; every write is still committed");
    }
    if (!readOnly && (rc = Exec("PRAGMA synchronous=NORMAL")) != SQLITE_OK) {
        return fail(rc, sqlite3_errmsg(db));
    }
    // A fresh store gets its tables, and one from before the ledger gains the ledger (its first
    // entry is the balance found then). Read only, empty stand-ins let it read as holding nothing.
    for (const TableLayout& layout : OurTables()) {
        if (missingTables.contains(layout.table) &&
            (rc = Exec(CreateTableSql(layout, readOnly).c_str())) != SQLITE_OK) {
            return fail(rc, sqlite3_errmsg(db));
        }
    }
    // An older store's tables gain the columns added since, in place; read only, the reads
    // below stand in for a missing column with NULL.
    ledgerHasGame = true;
    for (const std::string& addition : additions) {
        const std::string table = addition.substr(0, addition.find('\t'));
        if (readOnly) {
            ledgerHasGame = ledgerHasGame && table != OurTables()[kLedgerTable].table;
            continue;
        }
        const std::string sql =
            "ALTER TABLE " + table + " ADD COLUMN " + addition.substr(addition.find('\t') + 1);
        if ((rc = Exec(sql.c_str())) != SQLITE_OK) {
            return fail(rc, sqlite3_errmsg(db));
        }
        log.Write("prefs store: '" + name + "' is from an older version; its " + table +
                  " table gained the column " + addition.substr(addition.find('\t') + 1));
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    const std::string ledgerColumns =
        std::string("seq, at, amount, reason, balance, ") + (ledgerHasGame ? "game" : "NULL");
    const std::string readLedgerSql = "SELECT * FROM (SELECT " + ledgerColumns +
                                      " FROM ledger ORDER BY seq DESC LIMIT ?1) ORDER BY seq";
    const std::string readLedgerBackSql =
        "SELECT " + ledgerColumns + " FROM ledger ORDER BY seq DESC";
    // Rows are appended spin by spin, so the first rows and the last hold the oldest spin and
    // the newest: a look at either end of the table.
    const std::string spins = GameLayout(GameTable::Spins).table;
    const std::string spinSpanSql =
        "SELECT (SELECT min(spin) FROM (SELECT spin FROM " + spins +
        " ORDER BY seq LIMIT 2)), (SELECT max(spin) FROM (SELECT spin FROM " + spins +
        " ORDER BY seq DESC LIMIT 2)), (SELECT count(DISTINCT spin) FROM " + spins + " WHERE ?1)";
    const std::pair<Statement*, const char*> statements[] = {
        {&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
        {&put,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll, "DELETE FROM prefs"},
        {&appendLedger,
         "INSERT INTO ledger(at, amount, reason, balance, game) VALUES(?1, ?2, ?3, ?4, ?5)"},
        {&countLedger, "SELECT COUNT(*) FROM ledger"},
        {&readLedger, readLedgerSql.c_str()},
        {&readLedgerBack, readLedgerBackSql.c_str()},
        {&spinSpan, spinSpanSql.c_str()},
        {&readAll, "SELECT key, kind, CAST(value AS TEXT) FROM prefs ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        // Read only, the ledger is never written: an older one without the game column stays so.
        if (statement == &appendLedger && readOnly) {
            continue;
        }
        if ((rc = statement->Prepare(db, sql, SQLITE_PREPARE_PERSISTENT)) != SQLITE_OK) {
            return fail(rc, sqlite3_errmsg(db));
        }
    }
    for (std::size_t t = 0; t < kGameTableCount; ++t) {
        const TableLayout& layout = GameLayout(static_cast<GameTable>(t));
        const std::vector<Column> columns = AllColumns(layout);
        std::string places;
        for (std::size_t c = 1; c <= columns.size(); ++c) {
            places += (c > 1 ? ", ?" : "?") + std::to_string(c);
        }
        const std::string table = layout.table;
        const std::string spin = layout.spinColumn;
        const std::string insert =
            "INSERT INTO " + table + "(" + ColumnList(layout) + ") VALUES(" + places + ")";
        const std::string range = "SELECT " + ColumnList(layout) + " FROM " + table + " WHERE " +
                                  spin + " BETWEEN ?1 AND ?2 ORDER BY rowid";
        // Rows go in spin by spin, so the pruned ones are those before the first row of a kept
        // spin: a range of row ids that SQLite finds without reading the rest of the table.
        const std::string prune =
            "DELETE FROM " + table + " WHERE rowid < COALESCE((SELECT rowid FROM " + table +
            " WHERE " + spin + " >= ?1 ORDER BY rowid LIMIT 1), (SELECT MAX(rowid) FROM " + table +
            ") + 1)";
        if ((!readOnly && (rc = gameInsert[t].Prepare(db, insert.c_str(),
                                                      SQLITE_PREPARE_PERSISTENT)) != SQLITE_OK) ||
            (rc = gameRange[t].Prepare(db, range.c_str(), SQLITE_PREPARE_PERSISTENT)) !=
                SQLITE_OK ||
            (!readOnly && (rc = gamePrune[t].Prepare(db, prune.c_str(),
                                                     SQLITE_PREPARE_PERSISTENT)) != SQLITE_OK)) {
            return fail(rc, sqlite3_errmsg(db));
        }
    }
    // Only from here on: the tables made above are the file's own layout, not a change of the
    // player's, and the keeper copies them with the first commit.
    if (!readOnly && keeper != nullptr) {
        sqlite3_commit_hook(db, &Impl::KeeperVeto, this);
    }
    return {};
}

std::string PrefsStore::Impl::CheckLayouts(std::set<std::string>& missing,
                                           std::vector<std::string>& additions) {
    for (const TableLayout& layout : OurTables()) {
        const std::string table = layout.table;
        Statement query;
        int rc = query.Prepare(db, "SELECT type FROM sqlite_schema WHERE name = ?1 COLLATE NOCASE");
        std::vector<std::string> types;
        if (rc == SQLITE_OK) {
            BindKey(query.get(), table);
            while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
                types.push_back(ColumnText(query.get(), 0));
            }
        }
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            return std::string("its layout cannot be read: ") + sqlite3_errmsg(db);
        }
        if (types.empty()) {
            missing.insert(table);
            continue;
        }
        if (types != std::vector<std::string>{"table"}) {
            return "it holds a " + types.front() + " named '" + table +
                   "' where this game keeps a table";
        }
        // table_info reads the declared layout, so a table without the key's uniqueness (which
        // every write relies on) or with another program's columns is caught before any write.
        rc = query.Prepare(db,
                           "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) "
                           "ORDER BY cid");
        std::vector<std::string> found;
        std::vector<std::string> wanted;
        if (rc == SQLITE_OK) {
            BindKey(query.get(), table);
            while ((rc = sqlite3_step(query.get())) == SQLITE_ROW) {
                const std::string column = ColumnText(query.get(), 0);
                const std::string type = ColumnText(query.get(), 1);
                found.push_back(
                    Declared({column.c_str(), type.c_str(), sqlite3_column_int(query.get(), 2) != 0,
                              sqlite3_column_int(query.get(), 3) == 1}));
            }
        }
        if (rc != SQLITE_DONE && rc != SQLITE_OK) {
            return std::string("its layout cannot be read: ") + sqlite3_errmsg(db);
        }
        for (const Column& column : layout.columns) {
            wanted.push_back(Declared(column));
        }
        // An older store's table ends before the columns added since; it is the same table.
        std::size_t present = 0;
        while (present < layout.added.size() && found.size() > wanted.size() &&
               found[wanted.size()] == Declared(layout.added[present])) {
            wanted.push_back(Declared(layout.added[present++]));
        }
        if (found == wanted) {
            for (std::size_t k = present; k < layout.added.size(); ++k) {
                additions.push_back(table + "\t" + Declared(layout.added[k]));
            }
        } else {
            for (std::size_t k = present; k < layout.added.size(); ++k) {
                wanted.push_back(Declared(layout.added[k]));
            }
        }
        if (found != wanted) {
            return "its " + table + " table has another layout than this game's (" +
                   LogText(Joined(found)) + " instead of " + Joined(wanted) + ")";
        }
    }
    return {};
}

void PrefsStore::Impl::Disconnect() {
    for (Statement* statement : {&get, &has, &put, &remove, &removeAll, &appendLedger, &countLedger,
                                 &readLedger, &readLedgerBack, &spinSpan, &readAll}) {
        statement->Finalize();
    }
    for (std::size_t t = 0; t < kGameTableCount; ++t) {
        gameInsert[t].Finalize();
        gameRange[t].Finalize();
        gamePrune[t].Finalize();
    }
    sqlite3_close(db);
    db = nullptr;
    if (!indexToRemove.empty()) {
        std::error_code ec;
        std::filesystem::remove(indexToRemove, ec);
        indexToRemove.clear();
    }
}

int PrefsStore::Impl::Exec(const char* sql, std::vector<std::string>* rows) {
    Statement statement;
    int rc = statement.Prepare(db, sql);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement.get());
        if (rc == SQLITE_ROW && rows != nullptr) {
            rows->push_back(ColumnText(statement.get(), 0));
        }
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::optional<Stored> PrefsStore::Impl::Lookup(const std::string& key, Want want) const {
    const Use use(get);
    BindKey(*use, key);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            Report("cannot read '" + key + "'");
        }
        return std::nullopt;
    }
    const std::string kind = ColumnText(*use, 0);
    const int type = sqlite3_column_type(*use, 1);
    const bool numericKind = kind == "int" || kind == "long" || kind == "float";
    if (want == Want::Text && kind == "string" && type == SQLITE_TEXT) {
        return Stored(ColumnText(*use, 1));
    }
    if (want == Want::Number && numericKind && type == SQLITE_INTEGER) {
        return Stored(static_cast<std::int64_t>(sqlite3_column_int64(*use, 1)));
    }
    if (want == Want::Number && numericKind && type == SQLITE_FLOAT) {
        return Stored(sqlite3_column_double(*use, 1));
    }
    std::string found;
    switch (type) {
        case SQLITE_NULL:
            found = "NULL";
            break;
        case SQLITE_INTEGER:
            found = "the number " + std::to_string(sqlite3_column_int64(*use, 1));
            break;
        case SQLITE_FLOAT: {
            char text[32];
            std::snprintf(text, sizeof text, "%.9g", sqlite3_column_double(*use, 1));
            found = std::string("the number ") + text;
            break;
        }
        case SQLITE_TEXT:
            found = "the text '" + LogText(ColumnText(*use, 1)) + "'";
            break;
        default:
            found = "a blob of " + std::to_string(sqlite3_column_bytes(*use, 1)) + " bytes";
            break;
    }
    if (!numericKind && kind != "string") {
        found += " of the unknown kind '" + LogText(kind) + "'";
    }
    ReportUnreadable(key, found, want);
    return std::nullopt;
}

void PrefsStore::Impl::ReportUnreadable(const std::string& key, const std::string& found,
                                        Want want) const {
    if (!reportedKeys.insert(key).second) {
        return;
    }
    log.Write("prefs store: '" + LogText(key) + "' holds " + found + " where " +
              (want == Want::Number ? "a number" : "a text") +
              " is expected; it is read as missing until the game writes it again");
}

void PrefsStore::Impl::Write(const std::string& key, const char* kind,
                             const std::variant<std::int64_t, double, const std::string*>& value) {
    if (Refused()) {
        return;
    }
    reportedKeys.erase(key);
    const Use use(put);
    BindKey(*use, key);
    sqlite3_bind_text(*use, 2, kind, -1, SQLITE_STATIC);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(*use, 3, *integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(*use, 3, *real);
    } else {
        const std::string& text = *std::get<const std::string*>(value);
        sqlite3_bind_text(*use, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    Wrote(sqlite3_step(*use) == SQLITE_DONE, "cannot save '" + key + "'");
}

bool PrefsStore::Impl::Begin() {
    if (depth++ > 0) {
        return !doomed;
    }
    doomed = false;
    // IMMEDIATE takes the write lock now, so the commit cannot fail for want of it later.
    const int rc = Exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        Wrote(false, "cannot begin a transaction");
        doomed = true;
    }
    return !doomed;
}

bool PrefsStore::Impl::End(bool keep) {
    if (--depth > 0) {
        doomed = doomed || !keep;
        return keep && !doomed;
    }
    bool kept = false;
    if (keep && !doomed) {
        kept = Wrote(Exec("COMMIT") == SQLITE_OK, "cannot commit a transaction");
    }
    // A failed COMMIT may leave the transaction open; nothing of it may linger into later writes.
    if (sqlite3_get_autocommit(db) == 0) {
        Exec("ROLLBACK");
    }
    doomed = false;
    return kept;
}

namespace {

// What is left of a store that could not be made: no empty file is to greet the next start.
void RemoveUnmadeStore(const std::filesystem::path& file) {
    std::error_code ec;
    for (const std::string_view suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(WithSuffix(file, suffix), ec);
    }
}

bool DiskFull(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

}  // namespace

bool PrefsStore::Impl::LockFile(const std::filesystem::path& file, bool create,
                                std::string& refusal, int& systemError) {
    StoreFileLock::Attempt attempt = StoreFileLock::Acquire(file, create);
    if (!attempt.inUse.empty()) {
        refusal = "the game's data store '" + file.string() + "' " + attempt.inUse +
                  " (this data folder shares the file with another one through a link); close "
                  "that copy first, or give this one a store of its own with --data-dir DIR";
        return false;
    }
    if (!attempt.lock) {
        systemError = attempt.openError.value();
        refusal = attempt.openError.message();
        return false;
    }
    if (!attempt.warning.empty()) {
        log.Write(attempt.warning);
    }
    createdFile = attempt.created;
    fileLock = std::move(attempt.lock);
    return true;
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, Log& log,
                                             std::string& error) {
    return Open(file, log, error, Options{});
}

std::unique_ptr<PrefsStore> PrefsStore::Open(const std::filesystem::path& file, Log& log,
                                             std::string& error, const Options& options) {
    const bool inMemory = file == kInMemory;
    std::filesystem::path folder = inMemory ? std::filesystem::path() : file.parent_path();
    const std::string shownFolder = folder.empty() ? std::string(".") : folder.string();
    std::error_code ec;
    auto cannotOpen = [&](const std::string& why) {
        error = "cannot open the game's data store in the folder '" + shownFolder + "': " + why +
                ". Make sure the folder exists and is writable, or choose another one with "
                "--data-dir DIR.";
        return nullptr;
    };
    auto cannotWrite = [&](const std::string& why) {
        error = "cannot write the game's data store '" + file.string() + "': " + why +
                ". The disk may be full: free some space, or choose another folder with "
                "--data-dir DIR.";
        return nullptr;
    };
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return cannotOpen(ec.message());
        }
    }
    Attempt attempt;
    if (!inMemory) {
        // The journal files are made beside the store, so a folder that takes no new files
        // cannot hold a store even when the store file itself is writable.
        if (access(shownFolder.c_str(), W_OK) != 0) {
            error = "the data folder '" + shownFolder + "' is read-only (" +
                    std::generic_category().message(errno) +
                    "), so the game cannot keep your balance there. Make it writable, or choose "
                    "another folder with --data-dir DIR.";
            return nullptr;
        }
        if (std::string inTheWay = WhatIsInTheWay(file); !inTheWay.empty()) {
            attempt = {Outcome::BadFile, "it is " + inTheWay, SQLITE_NOTADB};
        } else if (std::filesystem::exists(file, ec) && access(file.c_str(), W_OK) != 0) {
            error = "the game's data store '" + file.string() + "' is read-only (" +
                    std::generic_category().message(errno) +
                    "), so the game cannot keep your balance in it. Make it writable again "
                    "(chmod u+w '" +
                    file.string() + "'), or choose another folder with --data-dir DIR.";
            return nullptr;
        }
    }
    auto impl = std::make_unique<Impl>(log);
    impl->journal = options.journal;
    impl->keeper = options.keeper;
    // Taken before SQLite touches the file, so another copy on it never sees a write of ours.
    auto lockFile = [&]() {
        std::string refusal;
        int systemError = 0;
        if (impl->LockFile(file, /*create=*/true, refusal, systemError)) {
            return true;
        }
        if (systemError == 0) {
            error = refusal;
        } else if (DiskFull(systemError)) {
            cannotWrite(refusal);
        } else {
            cannotOpen(refusal);
        }
        return false;
    };
    if (attempt.outcome == Outcome::Ok && !inMemory && !lockFile()) {
        return nullptr;
    }
    if (attempt.outcome == Outcome::Ok) {
        attempt = impl->Connect(file, Access::ReadWrite);
    }
    if (attempt.outcome == Outcome::BadFile && !inMemory) {
        impl->fileLock.reset();  // the file set aside is not the store any more
        std::filesystem::path keptAs;
        std::string why;
        if (!SetAside(file, keptAs, why)) {
            return cannotOpen("'" + file.string() + "' is not a readable store (" + attempt.reason +
                              ") and " + why);
        }
        log.Write("prefs store: '" + file.string() + "' was not a readable store (" +
                  attempt.reason + "); it is kept as '" + keptAs.string() +
                  "' and a fresh store was started, so stored progress begins anew");
        if (!lockFile()) {
            return nullptr;
        }
        attempt = impl->Connect(file, Access::ReadWrite);
    }
    if (attempt.outcome != Outcome::Ok) {
        if (impl->createdFile) {
            RemoveUnmadeStore(file);
        }
        impl.reset();
        const int primary = attempt.code & 0xFF;
        return primary == SQLITE_FULL || primary == SQLITE_IOERR ? cannotWrite(attempt.reason)
                                                                 : cannotOpen(attempt.reason);
    }
    return std::unique_ptr<PrefsStore>(new PrefsStore(std::move(impl), file));
}

std::unique_ptr<const PrefsStore> PrefsStore::OpenToRead(const std::filesystem::path& file,
                                                         Log& log, std::string& error) {
    auto cannotRead = [&](const std::string& why) {
        error = "cannot read the game's data store '" + file.string() + "': " + why;
        return nullptr;
    };
    auto damaged = [&](const std::string& why) {
        error = "the game's data store '" + file.string() + "' is damaged (" + why +
                "); it is left as it was. Starting the game keeps it aside as '" +
                file.filename().string() + std::string(kSetAsideMark) +
                "<date>-<time>' beside it and begins a fresh store";
        return nullptr;
    };
    if (std::string inTheWay = WhatIsInTheWay(file); !inTheWay.empty()) {
        return damaged("it is " + inTheWay);
    }
    auto impl = std::make_unique<Impl>(log);
    std::string refusal;
    int systemError = 0;
    if (!impl->LockFile(file, /*create=*/false, refusal, systemError)) {
        if (systemError != 0) {
            return cannotRead(refusal);
        }
        error = refusal;
        return nullptr;
    }
    const Attempt attempt = impl->Connect(file, Access::ReadOnly);
    if (attempt.outcome == Outcome::BadFile) {
        return damaged(attempt.reason);
    }
    if (attempt.outcome != Outcome::Ok) {
        return cannotRead(attempt.reason);
    }
    return std::unique_ptr<const PrefsStore>(new PrefsStore(std::move(impl), file));
}

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl, std::filesystem::path file)
    : impl_(std::move(impl)), file_(std::move(file)) {}

PrefsStore::~PrefsStore() = default;

int PrefsStore::GetInt(const std::string& key) const {
    return GetInt(key, 0);
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    const std::optional<Stored> stored = impl_->Lookup(key, Want::Number);
    if (!stored) {
        return defaultValue;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&*stored)) {
        return SaturatingCast<int>(*integer);
    }
    const double real = std::get<double>(*stored);
    return std::isnan(real) ? defaultValue : SaturatingCast<int>(real);
}

void PrefsStore::SetInt(const std::string& key, int value) {
    impl_->Write(key, "int", std::int64_t{value});
}

float PrefsStore::GetFloat(const std::string& key) const {
    return GetFloat(key, 0.0f);
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    const std::optional<Stored> stored = impl_->Lookup(key, Want::Number);
    if (!stored) {
        return defaultValue;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&*stored)) {
        return static_cast<float>(*integer);
    }
    const double real = std::get<double>(*stored);
    // A double beyond the float range has no float value; it goes to the infinity on its side.
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    if (std::abs(real) > kFloatMax && std::isfinite(real)) {
        return real > 0 ? std::numeric_limits<float>::infinity()
                        : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(real);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    // SQLite keeps NaN as NULL, so a NaN reads back as absent.
    impl_->Write(key, "float", static_cast<double>(value));
}

std::string PrefsStore::GetString(const std::string& key) const {
    return GetString(key, {});
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::optional<Stored> stored = impl_->Lookup(key, Want::Text);
    if (stored) {
        if (auto* text = std::get_if<std::string>(&*stored)) {
            return std::move(*text);
        }
    }
    return defaultValue;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    impl_->Write(key, "string", &value);
}

std::int64_t PrefsStore::GetLong(const std::string& key, std::int64_t defaultValue) const {
    const std::optional<Stored> stored = impl_->Lookup(key, Want::Number);
    if (!stored) {
        return defaultValue;
    }
    if (const auto* integer = std::get_if<std::int64_t>(&*stored)) {
        return *integer;
    }
    const double real = std::get<double>(*stored);
    return std::isnan(real) ? defaultValue : SaturatingCast<std::int64_t>(real);
}

void PrefsStore::SetLong(const std::string& key, std::int64_t value) {
    impl_->Write(key, "long", value);
}

bool PrefsStore::HasKey(const std::string& key) const {
    const Use use(impl_->has);
    BindKey(*use, key);
    const int rc = sqlite3_step(*use);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        impl_->Report("cannot read '" + key + "'");
    }
    return rc == SQLITE_ROW;
}

void PrefsStore::DeleteKey(const std::string& key) {
    if (impl_->Refused()) {
        return;
    }
    impl_->reportedKeys.erase(key);
    const Use use(impl_->remove);
    BindKey(*use, key);
    impl_->Wrote(sqlite3_step(*use) == SQLITE_DONE, "cannot delete '" + key + "'");
}

void PrefsStore::DeleteAll() {
    if (impl_->Refused()) {
        return;
    }
    impl_->reportedKeys.clear();
    const Use use(impl_->removeAll);
    impl_->Wrote(sqlite3_step(*use) == SQLITE_DONE, "cannot delete all keys");
}

void PrefsStore::Save() {
    if (impl_->journal == Journal::WriteAhead) {
        const int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE,
                                                 nullptr, nullptr);
        if (rc != SQLITE_OK) {
            impl_->Report("cannot flush the journal");
        }
    }
    // Between transactions only: mid-transaction the file holds half of one.
    if (impl_->keeper != nullptr && impl_->depth == 0) {
        impl_->keeper->Committed();
    }
}

PrefsStore::Transaction::Transaction(PrefsStore& store) : store_(store) {
    store_.impl_->Begin();
}

PrefsStore::Transaction::~Transaction() {
    if (!done_) {
        store_.impl_->End(false);
    }
}

bool PrefsStore::Transaction::Commit() {
    if (done_) {
        return false;
    }
    done_ = true;
    return store_.impl_->End(true);
}

bool PrefsStore::writesFailing() const {
    return impl_->failing || (impl_->keeper != nullptr && !impl_->keeper->keeping());
}

std::vector<PrefsStore::StoredValue> PrefsStore::AllValues() const {
    std::vector<StoredValue> values;
    const Use use(impl_->readAll);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(*use)) == SQLITE_ROW) {
        values.push_back({ColumnText(*use, 0), ColumnText(*use, 1), ColumnText(*use, 2)});
    }
    if (rc != SQLITE_DONE) {
        impl_->Report("cannot read the stored values");
    }
    return values;
}

bool PrefsStore::CopyTo(const std::filesystem::path& copy, std::string& error) const {
    Statement vacuum;
    int rc = vacuum.Prepare(impl_->db, "VACUUM INTO ?1");
    if (rc == SQLITE_OK) {
        const std::string name = copy.string();
        sqlite3_bind_text(vacuum.get(), 1, name.data(), static_cast<int>(name.size()),
                          SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum.get());
    }
    if (rc != SQLITE_DONE) {
        error = "cannot copy the game's data store to '" + copy.string() +
                "': " + sqlite3_errmsg(impl_->db);
        return false;
    }
    return true;
}

std::vector<std::string> PrefsStore::ForeignSchemaObjects() const {
    std::vector<std::string> found;
    Statement query;
    int rc = query.Prepare(impl_->db,
                           "SELECT type || ' ' || name FROM sqlite_schema WHERE type IN "
                           "('trigger', 'view') ORDER BY name");
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(query.get());
        if (rc == SQLITE_ROW) {
            found.push_back(LogText(ColumnText(query.get(), 0)));
        }
    }
    if (rc != SQLITE_DONE) {
        found.push_back(std::string("a layout that cannot be read (") + sqlite3_errmsg(impl_->db) +
                        ")");
    }
    return found;
}

}  // namespace platform
