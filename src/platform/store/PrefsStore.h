#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class Log;
class StoreKeeper;

// The persisted key-value store of 32-bit integers, floats and strings.
// Backed by one SQLite file; every write is committed at once (WAL journal), so a killed
// process loses nothing that was written. Save() is the explicit flush (a WAL checkpoint). Where
// the file is only a working copy (a browser's memory) the store keeps no journal past a commit
// and tells a keeper of each commit instead (Options).
// Writes that belong together go into one Transaction, so a kill keeps all of them or none.
// Keys are unique across kinds: writing a key with another kind replaces the old value.
// Reading a number as the other kind of number converts it (toward zero, stopping at the
// type's limits). A value of the wrong kind (a string read as a number, a number read as a
// string, NULL, a blob, a kind this game never writes) reads as missing, so the default applies;
// the first such read of a key writes one log line naming the key and what it holds.
class PrefsStore {
  public:
    // The store's file in a data folder, for every program that plays or reads a saved game.
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens (or creates) the store at `file`; ":memory:" gives a private in-memory store.
    // A file that is not a database, a corrupt one, one whose tables have another layout than
    // this game's, or anything else in the way (a folder, a named pipe, a dangling link) is kept
    // beside it under a new name and a fresh store is started (one log line says so). Returns
    // nullptr, with `error` set to a message naming the file or folder and what to do, when no
    // store can be kept at all: a read-only store or folder, a full disk (a store that could not
    // be made is removed again), or a file that another process has open as its store, whatever
    // name it reaches it by.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, Log& log,
                                            std::string& error);

    // How the file is written.
    enum class Journal {
        // A write-ahead journal beside the file (the desktop): a commit is one append to it.
        WriteAhead,
        // The file alone holds every commit the moment it ends: the connection keeps the file
        // to itself (locking_mode=EXCLUSIVE) and its rollback journal is emptied at each commit,
        // so a copy of the file taken between commits is a whole store. For file systems that
        // are only a working copy, with no shared memory for a write-ahead journal (a browser).
        InFileOnly,
    };
    struct Options {
        Journal journal = Journal::WriteAhead;
        // Told of every commit, and asked before each whether it can keep it; none: the file
        // is the lasting copy.
        StoreKeeper* keeper = nullptr;
    };
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& file, Log& log,
                                            std::string& error, const Options& options);
    // Opens the store at `file` to look at it, for an audit: nothing in the file or beside it is
    // made, changed or moved. A store that is damaged, has another layout or is not a file at all
    // gives nullptr with `error` saying so and naming the file; so does one that cannot be read or
    // that another process has open. A store without a table yet reads as holding nothing.
    static std::unique_ptr<const PrefsStore> OpenToRead(const std::filesystem::path& file, Log& log,
                                                        std::string& error);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(const std::string& key) const;  // absent: 0
    int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value);

    float GetFloat(const std::string& key) const;  // absent: 0
    float GetFloat(const std::string& key, float defaultValue) const;
    void SetFloat(const std::string& key, float value);

    std::string GetString(const std::string& key) const;  // absent: empty
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void SetString(const std::string& key, const std::string& value);

    // 64-bit integers; used where a 32-bit key cannot hold a value exactly.
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const;
    void SetLong(const std::string& key, std::int64_t value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Flushes everything to the main database file (and hands it to the keeper, if any).
    void Save();

    const std::filesystem::path& file() const { return file_; }

    // Every stored value in key order, its kind ("int", "long", "float", "string") and its
    // value as text, for comparing two stores value by value.
    struct StoredValue {
        std::string key;
        std::string kind;
        std::string value;
    };
    std::vector<StoredValue> AllValues() const;
    // Writes a consistent copy of the whole store (values and ledger) to `copy`, a file that must
    // not exist yet; false, with `error` naming it, when it cannot.
    bool CopyTo(const std::filesystem::path& copy, std::string& error) const;
    // What the file holds beside this game's tables and their indexes: triggers and views
    // ("trigger name"), which this game never makes. A store from outside (a recording's copy)
    // with any of them would run someone else's SQL on the game's writes.
    std::vector<std::string> ForeignSchemaObjects() const;

    // Groups every write made while it is open into one commit. Scopes nest: an inner scope
    // joins the outermost one, whose Commit() alone reaches the file. A scope left without
    // Commit() undoes the whole outermost scope, and so does any write in it that fails. When
    // the store is busy (another process holds it past the busy timeout) the scope cannot begin,
    // and none of its writes is made, even once the store is free again.
    class Transaction {
      public:
        explicit Transaction(PrefsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // true when everything written in the scope so far is kept (outermost: is in the file);
        // false, with one log line, when a write or the commit failed and all was undone.
        [[nodiscard]] bool Commit();

      private:
        PrefsStore& store_;
        bool done_ = false;
    };

    // True from a write or commit that failed until the next one that succeeds (a full disk, a
    // file made read-only, ...), and while the store's keeper cannot keep what is committed.
    bool writesFailing() const;

    // The append-only audit trail of every balance change, kept in the same file, so that an
    // entry and the balance it explains are committed together.
    struct LedgerEntry {
        std::int64_t seq = 0;
        std::string at;  // when, as written by the caller
        std::int64_t amount = 0;
        std::string reason;
        std::int64_t balance = 0;          // after the entry
        std::optional<std::int64_t> game;  // the spin the entry belongs to, if any
    };
    bool AppendLedgerEntry(const std::string& at, std::int64_t amount, const std::string& reason,
                           std::int64_t balance, std::optional<std::int64_t> game = std::nullopt);
    std::int64_t LedgerEntryCount() const;
    // In order of writing; `last` > 0 gives only the last that many.
    std::vector<LedgerEntry> LedgerEntries(int last = 0) const;
    // The entries written after the last one that belongs to a spin before `firstGame`, in order
    // of writing: every entry of the spins from `firstGame` on, and those between them.
    std::vector<LedgerEntry> LedgerEntriesFromGame(std::int64_t firstGame) const;

    // What each game was, beside the ledger: rows the game appends (inside the transaction of the
    // balance change they belong to) and never changes; the oldest spins' rows are pruned. The
    // game decides what the columns hold (docs/store.md); a row has one value per column of its
    // table, in the table's order (NULL for a row number the store is to choose).
    enum class GameTable { Spins, GameSteps };
    using GameValue = std::variant<std::monostate, std::int64_t, std::string>;
    using GameRow = std::vector<GameValue>;
    bool AppendGameRow(GameTable table, const GameRow& row);
    // The rows of the spins numbered `firstSpin` to `lastSpin`, in order of writing.
    std::vector<GameRow> GameRows(GameTable table, std::int64_t firstSpin,
                                  std::int64_t lastSpin) const;
    struct SpinSpan {
        std::int64_t oldest = 0;  // 0 when there is none
        std::int64_t newest = 0;
        std::int64_t count = 0;  // 0 unless counted
    };
    // The oldest and newest spin kept (a look at either end of the spins table), and how many
    // there are when `counted` (which reads the whole table).
    SpinSpan Spins(bool counted = false) const;
    // Removes the rows of every spin before `firstKept` from the game tables; the ledger keeps
    // all its entries.
    bool PruneGamesBefore(std::int64_t firstKept);

  private:
    struct Impl;
    PrefsStore(std::unique_ptr<Impl> impl, std::filesystem::path file);
    std::unique_ptr<Impl> impl_;
    std::filesystem::path file_;
};

}  // namespace platform
