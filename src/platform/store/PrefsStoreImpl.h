#pragma once

// The inside of PrefsStore, shared by the files that implement it: the connection, its prepared
// statements and the transaction state. Nothing outside src/platform/store includes this.

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/StoreFileLock.h"
#include "platform/store/StoreKeeper.h"

namespace platform {
namespace prefs_detail {

// A stored value as the file holds it; int and long share the integer, the kind decides reads.
using Stored = std::variant<std::int64_t, double, std::string>;

enum class Outcome { Ok, BadFile, Failed };
enum class Access { ReadWrite, ReadOnly };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    int code = SQLITE_OK;
};

// What a read asks for: the three numeric kinds convert into each other, text stands alone.
enum class Want { Number, Text };

class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Finalize(); }

    // `flags` is SQLITE_PREPARE_PERSISTENT for the statements kept for the store's lifetime.
    int Prepare(sqlite3* db, const char* sql, unsigned flags = 0) {
        Finalize();
        return sqlite3_prepare_v3(db, sql, -1, flags, &statement_, nullptr);
    }
    void Finalize() {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Leaves a shared statement ready for its next use however the call ends.
class Use {
  public:
    explicit Use(const Statement& statement) : statement_(statement.get()) {}
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }

  private:
    sqlite3_stmt* statement_;
};

inline void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

inline std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr
               ? std::string()
               : std::string(text,
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace prefs_detail

struct PrefsStore::Impl {
    using Attempt = prefs_detail::Attempt;
    using Access = prefs_detail::Access;
    using Stored = prefs_detail::Stored;
    using Want = prefs_detail::Want;
    using Statement = prefs_detail::Statement;

    explicit Impl(Log& log) : log(log) {}
    ~Impl() { Disconnect(); }

    Attempt Connect(const std::filesystem::path& file, Access access);
    void Disconnect();
    // Runs `sql` to the end; the first column of each row goes to `rows` when given.
    int Exec(const char* sql, std::vector<std::string>* rows = nullptr);
    // An absent key gives nullopt silently; a value of the wrong kind (or one this game never
    // writes) gives nullopt too, with one log line per key until the key is written again.
    std::optional<Stored> Lookup(const std::string& key, Want want) const;
    void ReportUnreadable(const std::string& key, const std::string& found, Want want) const;
    // Empty when every table of the game that exists has the game's layout, else what differs;
    // the tables not there yet go to `missing`.
    // Columns added since an older store was written go to `additions` ("table\tcolumn").
    std::string CheckLayouts(std::set<std::string>& missing, std::vector<std::string>& additions);
    void Write(const std::string& key, const char* kind,
               const std::variant<std::int64_t, double, const std::string*>& value);
    void Report(const std::string& what) const {
        log.Write("prefs store: " + what + " in '" + name +
                  "': " + (keeperRefused ? keeper->refusal() : std::string(sqlite3_errmsg(db))));
        keeperRefused = false;
    }
    // SQLite's commit hook: a commit the keeper cannot keep is rolled back instead.
    static int KeeperVeto(void* self) {
        auto* impl = static_cast<Impl*>(self);
        impl->keeperRefused = !impl->keeper->keeping();
        return impl->keeperRefused ? 1 : 0;
    }
    // Notes how a write ended: a failure inside a transaction dooms the whole transaction.
    bool Wrote(bool ok, const std::string& what) {
        if (!ok) {
            Report(what);
            doomed = doomed || depth > 0;
        } else if (depth == 0) {
            failing = false;
            if (keeper != nullptr) {
                keeper->Committed();  // a write outside a transaction, or a COMMIT
            }
        }
        failing = failing || !ok;
        return ok;
    }
    // The writes of a transaction that could not begin, or in which a write has failed, are not
    // made: SQLite may have ended that transaction already, so each would commit on its own.
    bool Refused() const { return depth > 0 && doomed; }
    // Takes the file's lock; false with `refusal` set (and the system's error number when the
    // file cannot be opened or made) when it cannot.
    bool LockFile(const std::filesystem::path& file, bool create, std::string& refusal,
                  int& systemError);
    bool Begin();
    bool End(bool keep);

    Log& log;
    Journal journal = Journal::WriteAhead;
    StoreKeeper* keeper = nullptr;
    mutable bool keeperRefused = false;  // the last commit was vetoed by the keeper
    // Let go only after the connection is closed (see StoreFileLock).
    std::unique_ptr<StoreFileLock> fileLock;
    bool createdFile = false;  // the file did not exist before this store was opened
    std::filesystem::path indexToRemove;
    std::string name;
    sqlite3* db = nullptr;
    Statement get, has, put, remove, removeAll, appendLedger, countLedger, readLedger, readAll;
    Statement readLedgerBack, spinSpan;
    static constexpr std::size_t kGameTableCount = 2;
    // Per PrefsStore::GameTable: append a row, read the rows of a span of spins, prune.
    std::array<Statement, kGameTableCount> gameInsert, gameRange, gamePrune;
    bool ledgerHasGame = true;  // false: an older ledger, opened read only
    int depth = 0;              // open Transaction scopes
    bool doomed = false;        // the open transaction can no longer be committed
    bool failing = false;
    mutable std::set<std::string> reportedKeys;
};

}  // namespace platform
