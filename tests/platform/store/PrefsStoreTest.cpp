/*
 * Exercises the store through its public calls and, where the file itself matters, through SQLite
 * directly. Most tests open a store, write, let it go out of scope and open the same path again,
 * so that what they read comes from disk and not from memory. Others put damaged, foreign or older
 * files at the path first, then compare how a reading audit and a normal open treat them. The
 * fixture's log is shared by the opens of a test, so an empty log at the end means that none of
 * them complained.
 */
#include "platform/store/PrefsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/ServiceTestHelpers.h"
#include "platform/log/CapturedLog.h"
#include "support/KilledChild.h"

namespace platform {
namespace {

using service_tests::ReadWholeFile;
using service_tests::WriteWholeFile;
using ::testing::HasSubstr;
using testing_support::TempDir;

class PrefsStoreTest : public ::testing::Test {
  protected:
    // Uses EXPECT because gtest's fatal assertions work only in functions that return void. It
    // reads file_ at the call, so a test may point that elsewhere first.
    std::unique_ptr<PrefsStore> OpenStore() {
        std::string error;
        auto store = PrefsStore::Open(file_, log_, error);
        EXPECT_TRUE(store) << error;
        EXPECT_EQ(error, "");
        return store;
    }
    // Every file in the folder whose name starts with `prefix`, mapped to its size.
    std::map<std::string, std::uintmax_t> FilesStartingWith(const std::string& prefix) const {
        std::map<std::string, std::uintmax_t> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(prefix)) {
                found[name] = entry.file_size();
            }
        }
        return found;
    }

    // What `PRAGMA name` answers on an open file.
    static std::string PragmaOf(sqlite3* db, const std::string& name) {
        std::string value;
        sqlite3_exec(
            db, ("PRAGMA " + name).c_str(),
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0];
                // Any other value would make sqlite3_exec stop with SQLITE_ABORT.
                return 0;
            },
            &value, nullptr);
        return value;
    }

    // Comparing two of these sets shows files added or removed beside the store, such as a journal
    // left behind. It says nothing about their contents, which tests compare separately.
    static std::set<std::string> NamesIn(const std::filesystem::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    TempDir folder_;
    std::filesystem::path file_ = folder_ / "prefs.sqlite3";
    CapturedLog log_;
};

TEST_F(PrefsStoreTest, EveryKindReadsBackExactlyAfterReopening) {
    // The length is given because a plain C string would end before the NUL. The 24 bytes run up
    // to and include that NUL, so a store that treats text as NUL-terminated would lose the last
    // one.
    const std::string awkward("quote' \"double\" ; -- \xC3\xA4\0end", 24);
    {
        // The scope closes this store before the second one opens the file.
        auto store = OpenStore();
        store->SetInt("intMin", std::numeric_limits<int>::min());
        store->SetInt("intMax", std::numeric_limits<int>::max());
        store->SetFloat("tenth", 0.1f);
        store->SetFloat("huge", -3.0e38f);
        // The smallest positive float there is: rounding it or flushing it to zero on the way
        // would show up as 0.
        store->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->SetString("awkward", awkward);
        store->SetString("empty", "");
        store->SetLong("longMin", std::numeric_limits<std::int64_t>::min());
        store->SetLong("longMax", std::numeric_limits<std::int64_t>::max());
        // Keys are data, never SQL.
        store->SetInt("x'); DROP TABLE prefs; --", 7);
    }
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("intMin"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("intMax"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("tenth"), 0.1f);
    EXPECT_EQ(store->GetFloat("huge"), -3.0e38f);
    EXPECT_EQ(store->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->GetString("awkward"), awkward);
    // The default differs from the stored value, which tells a stored empty string from an absent
    // key.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetLong("longMin", 0), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(store->GetLong("longMax", 0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(store->GetInt("x'); DROP TABLE prefs; --"), 7);
    EXPECT_EQ(store->GetInt("intMax"), std::numeric_limits<int>::max());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PrefsStoreTest, AbsentKeysGiveDefaultsAndDeletesRemoveKeys) {
    auto store = OpenStore();
    EXPECT_FALSE(store->HasKey("GameMoneyForSlot"));
    EXPECT_EQ(store->GetInt("GameMoneyForSlot"), 0);
    EXPECT_EQ(store->GetInt("GameMoneyForSlot", 100000), 100000);
    EXPECT_EQ(store->GetFloat("CurrentDiamondScale"), 0.0f);
    EXPECT_EQ(store->GetFloat("CurrentDiamondScale", 0.5f), 0.5f);
    EXPECT_EQ(store->GetString("sysString"), "");
    EXPECT_EQ(store->GetString("sysString", "x"), "x");
    EXPECT_EQ(store->GetLong("exact", -5), -5);

    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteKey("a");
    // Deleting a key that was never set must do no harm, as the value of "b" shows two lines on.
    store->DeleteKey("never there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
}

TEST_F(PrefsStoreTest, ReadsAcrossKindsConvertNumbersAndRefuseStrings) {
    using Write = std::function<void(PrefsStore&)>;
    constexpr int kIntDefault = -77;
    constexpr float kFloatDefault = -7.5f;
    constexpr std::int64_t kLongDefault = -777;
    const std::string kStringDefault = "default";
    // One write to the key "k" and the answer each of the four getters must give. The defaults are
    // odd values no case stores, so an answer equal to one of them can only mean that the getter
    // refused what it found.
    struct Case {
        const char* name;
        Write write;
        int asInt;
        float asFloat;
        std::int64_t asLong;
        std::string asString;
    };
    // Numbers convert between kinds, cutting toward zero and stopping at the target's limits. So
    // -2.9 reads as -2 and not -3, 1e20 exceeds both integer kinds and gives the maximum of each,
    // and -(2^40), which is -1099511627776, gives the smallest int but is exact as a long and,
    // being a power of two, as a float. Strings never convert, not even "5", and numbers never
    // read as strings.
    const Case cases[] = {
        {"int", [](PrefsStore& s) { s.SetInt("k", -42); }, -42, -42.0f, -42, kStringDefault},
        {"float truncates toward zero", [](PrefsStore& s) { s.SetFloat("k", 2.9f); }, 2, 2.9f, 2,
         kStringDefault},
        {"negative float", [](PrefsStore& s) { s.SetFloat("k", -2.9f); }, -2, -2.9f, -2,
         kStringDefault},
        {"float past int", [](PrefsStore& s) { s.SetFloat("k", 1e20f); },
         std::numeric_limits<int>::max(), 1e20f, std::numeric_limits<std::int64_t>::max(),
         kStringDefault},
        {"long past int", [](PrefsStore& s) { s.SetLong("k", -(std::int64_t{1} << 40)); },
         std::numeric_limits<int>::min(), -1099511627776.0f, -(std::int64_t{1} << 40),
         kStringDefault},
        {"numeric string", [](PrefsStore& s) { s.SetString("k", "5"); }, kIntDefault, kFloatDefault,
         kLongDefault, "5"},
        {"NaN reads as absent", [](PrefsStore& s) { s.SetFloat("k", std::nanf("")); }, kIntDefault,
         kFloatDefault, kLongDefault, kStringDefault},
        {"string replaced by int",
         [](PrefsStore& s) {
             // The last write decides the kind as well as the value, so nothing of the text may
             // remain readable.
             s.SetString("k", "text");
             s.SetInt("k", 9);
         },
         9, 9.0f, 9, kStringDefault},
        {"int replaced by string",
         [](PrefsStore& s) {
             s.SetInt("k", 9);
             s.SetString("k", "text");
         },
         kIntDefault, kFloatDefault, kLongDefault, "text"},
    };
    auto store = OpenStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one store and one key, so without this a write that did nothing could
        // pass on the value of the case before.
        store->DeleteAll();
        c.write(*store);
        // True for NaN as well: the key exists although every getter answers with its default.
        EXPECT_TRUE(store->HasKey("k"));
        EXPECT_EQ(store->GetInt("k", kIntDefault), c.asInt);
        EXPECT_EQ(store->GetFloat("k", kFloatDefault), c.asFloat);
        EXPECT_EQ(store->GetLong("k", kLongDefault), c.asLong);
        EXPECT_EQ(store->GetString("k", kStringDefault), c.asString);
    }
}

TEST_F(PrefsStoreTest, FileHoldsOneRowPerKeyWithItsKind) {
    {
        auto store = OpenStore();
        store->SetInt("i", 1);
        store->SetFloat("f", 0.25f);
        store->SetString("s", "x");
        store->SetLong("l", 5);
        store->SetInt("s", 2);  // a new kind replaces the row
    }
    // Looks at the file with SQLite itself, after the scope above has closed the store, so the
    // check does not depend on the store's own reading code.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind FROM prefs", -1, &query, nullptr),
              SQLITE_OK);
    std::map<std::string, std::string> kinds;
    while (sqlite3_step(query) == SQLITE_ROW) {
        // The text pointers are valid only until the next step or finalize, so both are copied
        // into strings here.
        kinds[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    }
    // Must come before the close, because sqlite3_close refuses with SQLITE_BUSY while a statement
    // is still open.
    sqlite3_finalize(query);
    // WAL mode is recorded in the database file, so a new connection that never asked for it still
    // reports it.
    const std::string mode = PragmaOf(db, "journal_mode");
    const std::string pageSize = PragmaOf(db, "page_size");
    sqlite3_close(db);
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{
                         {"f", "float"}, {"i", "int"}, {"l", "long"}, {"s", "int"}}));
    EXPECT_EQ(mode, "wal");
    EXPECT_EQ(pageSize, "1024") << "a store is made with the small pages its commits write";
}

TEST_F(PrefsStoreTest, SaveMovesTheJournalIntoTheDatabase) {
    auto store = OpenStore();
    store->SetString("sysString", "-8584036228854775808");
    // The store stays open throughout this test, because closing the last connection would
    // normally move the journal into the database without any call to Save.
    const auto wal = FilesStartingWith("prefs.sqlite3-wal");
    ASSERT_EQ(wal.size(), 1u);
    EXPECT_GT(wal.begin()->second, 0u);
    store->Save();
    // The journal file is still there but has been cut to zero bytes, so begin() has an entry to
    // look at.
    EXPECT_EQ(FilesStartingWith("prefs.sqlite3-wal").begin()->second, 0u);
    EXPECT_EQ(store->GetString("sysString"), "-8584036228854775808");
}

// The game writes the balance and never saves; a process killed right after a write (the OS
// ending an app in the background) must find the value when it starts again.
TEST_F(PrefsStoreTest, WritesSurviveTheProcessBeingKilled) {
    // The child opens the store with its own log and error string. The parent opens the file only
    // after the child has ended, so it sees just what reached the disk.
    const testing_support::ChildEnd end = testing_support::RunKilledChild(folder_.path(), [&] {
        std::string error;
        CapturedLog log;
        auto store = PrefsStore::Open(file_, log, error);
        if (!store) {
            // Leaves before the kill, so the check of end.killed in the parent is what reports a
            // failed open.
            return;
        }
        // The last round writes 100000 + 99, which is the 100099 expected after the restart.
        for (int i = 0; i < 100; ++i) {
            store->SetInt("GameMoneyForSlot", 100000 + i);
        }
        store->SetString("sysString", "-8584036228854775808");
        store->SetFloat("CurrentDiamondScale", 0.75f);
        testing_support::KillThisProcess();
    });
    ASSERT_TRUE(end.killed) << "the child " << end.how;
    // The values live only in the journal: nothing was checkpointed or closed.
    ASSERT_GT(FilesStartingWith("prefs.sqlite3-wal")["prefs.sqlite3-wal"], 0u);

    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("GameMoneyForSlot"), 100099);
    EXPECT_EQ(store->GetString("sysString"), "-8584036228854775808");
    EXPECT_EQ(store->GetFloat("CurrentDiamondScale"), 0.75f);
    EXPECT_TRUE(log_.lines().empty());
}

// Each case spoils a path in a folder of its own. The audit runs first and must refuse without
// touching anything. Then the normal open must move the bad item aside under a new name, log one
// line saying why and where, and give an empty store that works.
TEST_F(PrefsStoreTest, BadFilesAreKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* reason;   // part of the log line
        bool regular = true;  // a file whose bytes the kept copy must hold
    };
    // Gives back a function that runs the SQL on a database SQLite creates at the path. It keeps
    // only the pointer to the text, which is enough because each case passes a string literal.
    const auto withSql = [](const char* sql) {
        return [sql](const std::filesystem::path& file) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
            sqlite3_close(db);
        };
    };
    // Makes a store of many pages: 400 values of 200 bytes are 80,000 bytes before keys and
    // overhead, so cutting the file in half is sure to lose pages that are in use.
    const auto writeLargeStore = [&](const std::filesystem::path& file) {
        std::string error;
        auto store = PrefsStore::Open(file, log_, error);
        ASSERT_TRUE(store) << error;
        for (int i = 0; i < 400; ++i) {
            store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
        }
        // Brings the rows out of the journal into the database file, since the damage is done to
        // that file alone.
        store->Save();
    };
    const Case cases[] = {
        {"text file",
         [](const std::filesystem::path& file) {
             WriteWholeFile(file, "GameMoneyForSlot=100000\nthis is no database\n");
             // A journal beside the bad file, which must move together with it. Left under its old
             // name it would lie next to the fresh store.
             WriteWholeFile(file.string() + "-wal", "stale journal");
         },
         "not a database"},
        {"truncated database",
         [&](const std::filesystem::path& file) {
             writeLargeStore(file);
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         },
         ""},
        {"random bytes",
         [](const std::filesystem::path& file) {
             std::string bytes(8192, '\0');
             // A fixed start makes the same bytes on each run, so a failure can be repeated.
             // Unsigned arithmetic wraps around by definition, and the shift skips the low bits,
             // which repeat soonest in this kind of generator.
             unsigned state = 12345;
             for (char& byte : bytes) {
                 state = state * 1103515245u + 12345u;
                 byte = static_cast<char>(state >> 16);
             }
             WriteWholeFile(file, bytes);
         },
         "not a database"},
        {"damaged header",
         [&](const std::filesystem::path& file) {
             writeLargeStore(file);
             std::string bytes = ReadWholeFile(file);
             // Swaps 16 bytes for 16, the last being the NUL, so the rest of the file keeps its
             // place and only the header is wrong.
             bytes.replace(
                 0, 16,
                 std::string("SQLite format 2\0", 16));  // the magic string that names the format
             WriteWholeFile(file, bytes);
         },
         "not a database"},
        {"another program's table", withSql("CREATE TABLE prefs(name TEXT, data BLOB)"),
         "another layout"},
        {"extra column",
         withSql("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value, extra)"),
         "another layout"},
        {"no primary key", withSql("CREATE TABLE prefs(key TEXT, kind TEXT NOT NULL, value)"),
         "another layout"},
        {"a view named like the table",
         withSql("CREATE TABLE other(key TEXT, kind TEXT, value);"
                 "CREATE VIEW prefs AS SELECT key, kind, value FROM other"),
         "a view named 'prefs'"},
        {"another program's ledger", withSql("CREATE TABLE ledger(id INTEGER, note TEXT)"),
         "its ledger table has another layout"},
        {"a ledger without its key",
         withSql("CREATE TABLE ledger(seq INTEGER, at TEXT, amount INTEGER, reason TEXT, "
                 "balance INTEGER)"),
         "its ledger table has another layout"},
        {"a ledger with another program's column after the game's",
         withSql("CREATE TABLE ledger(seq INTEGER PRIMARY KEY, at TEXT, amount INTEGER, reason "
                 "TEXT, balance INTEGER, note TEXT)"),
         "its ledger table has another layout"},
        {"another program's spins", withSql("CREATE TABLE spins(id INTEGER, reels BLOB)"),
         "its spins table has another layout"},
        {"a view named like the ledger",
         withSql("CREATE TABLE other(seq, at, amount, reason, balance);"
                 "CREATE VIEW ledger AS SELECT * FROM other"),
         "a view named 'ledger'"},
        {"a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directory(file);
             // Something inside makes it a folder that cannot simply be removed as empty.
             WriteWholeFile(file / "inside", "kept");
         },
         "a folder", false},
        {"a named pipe",
         [](const std::filesystem::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
         "a named pipe", false},
        {"a broken link",
         [](const std::filesystem::path& file) {
             // The folder "gone" is never made, so the link leads nowhere and opening it could not
             // create a file either.
             std::filesystem::create_symlink(file.parent_path() / "gone" / "prefs.sqlite3", file);
         },
         "which does not exist", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so that a copy kept by one case cannot be taken for that of the
        // next.
        TempDir folder;
        const auto file = folder / "prefs.sqlite3";
        c.spoil(file);
        // Read only for regular files: a folder has no bytes to read, a broken link has no target,
        // and opening a pipe for reading would wait for a writer.
        const std::string spoiled = c.regular ? ReadWholeFile(file) : std::string();
        // Looks at the link itself and does not follow it, so a broken link has a type that can be
        // compared after the move.
        const auto spoiledType = std::filesystem::symlink_status(file).type();
        const bool hadJournal = std::filesystem::exists(file.string() + "-wal");
        const auto namesBefore = NamesIn(folder.path());
        {
            // An audit only looks: it names the damaged file and leaves it, and all beside it.
            std::string error;
            EXPECT_EQ(PrefsStore::OpenToRead(file, log_, error), nullptr);
            EXPECT_THAT(error, HasSubstr("'" + file.string() + "' is damaged ("));
            EXPECT_THAT(error, HasSubstr(c.reason));
            // Equal names mean that the audit set nothing aside and left no journal or lock file
            // behind.
            EXPECT_EQ(NamesIn(folder.path()), namesBefore);
            EXPECT_EQ(std::filesystem::symlink_status(file).type(), spoiledType);
            EXPECT_TRUE(!c.regular || ReadWholeFile(file) == spoiled) << "the audit changed it";
        }
        // Both opens share this log, and the count of exactly one line below is meant for the
        // normal open alone.
        log_.Clear();

        std::string error;
        auto store = PrefsStore::Open(file, log_, error);
        ASSERT_TRUE(store) << error;
        // The large stores did hold "key1", so this shows that the new store starts empty and
        // takes no rows over from the damaged one.
        EXPECT_FALSE(store->HasKey("key1"));
        store->SetInt("GameMoneyForSlot", 5);
        EXPECT_EQ(store->GetInt("GameMoneyForSlot"), 5);

        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_THAT(log_.lines()[0], HasSubstr(file.string()));
        EXPECT_THAT(log_.lines()[0], HasSubstr(c.reason));
        std::filesystem::path kept;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            // A journal that was moved along has a name with the same beginning. Directory order
            // is not fixed, so without this test the path found could be the journal instead of
            // the database.
            if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                kept = entry.path();
            }
        }
        ASSERT_FALSE(kept.empty()) << "no copy of the bad file was kept";
        EXPECT_THAT(log_.lines()[0], HasSubstr(kept.string()));
        EXPECT_EQ(std::filesystem::symlink_status(kept).type(), spoiledType);
        // Compared as a flag: a failure must not print a whole database.
        EXPECT_TRUE(!c.regular || ReadWholeFile(kept) == spoiled)
            << "the kept copy differs from the bad file";
        // MatchesRegex must match the whole name, so an extra ending would fail as well.
        EXPECT_THAT(kept.filename().string(),
                    ::testing::MatchesRegex("prefs\\.sqlite3\\.corrupt-[0-9]{8}-[0-9]{6}"));
        if (hadJournal) {
            EXPECT_EQ(ReadWholeFile(kept.string() + "-wal"), "stale journal");
        }
    }
}

TEST_F(PrefsStoreTest, AnAuditReadsAStoreAsItIsAndChangesNothing) {
    // Opens the store for reading and returns the money value and the number of ledger entries,
    // after checking that neither the folder's names nor the file's bytes changed.
    const auto audit = [&](const char* name) {
        SCOPED_TRACE(name);
        const auto namesBefore = NamesIn(folder_.path());
        const std::string bytesBefore = ReadWholeFile(file_);
        std::string error;
        auto store = PrefsStore::OpenToRead(file_, log_, error);
        EXPECT_TRUE(store) << error;
        // A failed open gives -2, apart from the -1 of an absent key, so the two cannot be
        // confused in a comparison.
        const std::pair<int, std::int64_t> seen =
            store ? std::pair{store->GetInt("GameMoneyForSlot", -1), store->LedgerEntryCount()}
                  : std::pair{-2, std::int64_t{-2}};
        // Closes the audit before the folder is compared, so that whatever closing does to the
        // files is covered too.
        store.reset();
        EXPECT_EQ(NamesIn(folder_.path()), namesBefore);
        EXPECT_TRUE(ReadWholeFile(file_) == bytesBefore) << "the audit changed the file";
        return seen;
    };
    WriteWholeFile(file_, "");  // SQLite's empty database
    // An absent key gives the default of -1, and the missing ledger table counts as no entries
    // instead of an error.
    EXPECT_EQ(audit("an empty file"), (std::pair<int, std::int64_t>{-1, 0}));
    // Cleared away so that SQLite makes the next file from nothing.
    std::filesystem::remove(file_);
    sqlite3* db = nullptr;  // a store from before the ledger
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                           "INSERT INTO prefs VALUES('GameMoneyForSlot', 'int', 777)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    EXPECT_EQ(audit("a store without a ledger"), (std::pair<int, std::int64_t>{777, 0}));
    {
        // While this store is open its journal files lie in the folder, and the audit must leave
        // them there as well as read the entry from them.
        auto store = OpenStore();
        store->SetInt("GameMoneyForSlot", 5);
        store->AppendLedgerEntry("now", 5, "opening", 5);
        // Left open, as by a game that was killed: the entry is only in the journal.
        EXPECT_EQ(audit("a store with its journal"), (std::pair<int, std::int64_t>{5, 1}));
    }
    // The scope has ended, so the same two values must now be found without a game running.
    EXPECT_EQ(audit("a store closed by the game"), (std::pair<int, std::int64_t>{5, 1}));
    EXPECT_TRUE(log_.lines().empty());
}

// A store written before the ledger's entries pointed at their games: read as it is, and taken
// up in place by the game (its entries kept, the column added), never set aside as damaged.
TEST_F(PrefsStoreTest, AnOlderLedgerIsReadAsItIsAndGainsItsGameColumnInPlace) {
    // Built by hand with SQLite, because a store opened normally would already have the newer
    // layout.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                           "CREATE TABLE ledger(seq INTEGER PRIMARY KEY, at TEXT, amount INTEGER, "
                           "reason TEXT, balance INTEGER);"
                           "INSERT INTO prefs VALUES('GameMoneyForSlot', 'int', 99000);"
                           "INSERT INTO ledger(at, amount, reason, balance) VALUES"
                           "('then', 100000, 'opening', 100000), ('then', -1000, 'bet', 99000)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string bytesBefore = ReadWholeFile(file_);
    {
        std::string error;
        const auto audit = PrefsStore::OpenToRead(file_, log_, error);
        ASSERT_TRUE(audit) << error;
        const auto entries = audit->LedgerEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[1].reason, "bet");
        // The older table has no such column, so the entry comes back without a game and not with
        // a made-up number.
        EXPECT_FALSE(entries[1].game);
        EXPECT_EQ(audit->Spins().count, 0);
        // This file has no spins table at all, which reads as no rows.
        EXPECT_TRUE(audit->GameRows(PrefsStore::GameTable::Spins, 0, 100).empty());
    }
    EXPECT_TRUE(ReadWholeFile(file_) == bytesBefore) << "the audit changed the older store";
    {
        auto store = OpenStore();
        EXPECT_EQ(store->GetInt("GameMoneyForSlot"), 99000);
        // Nothing was set aside: the missing column counts as an older layout, while the foreign
        // ones in the test above count as damage.
        EXPECT_TRUE(FilesStartingWith("prefs.sqlite3.corrupt").empty());
        EXPECT_TRUE(store->AppendLedgerEntry("now", -1000, "bet", 98000, 1));
        EXPECT_TRUE(store->AppendGameRow(
            PrefsStore::GameTable::Spins,
            {std::monostate{}, std::int64_t{1}, std::string("start"), std::string("now")}));
    }
    EXPECT_THAT(log_.lines(), ::testing::Contains(HasSubstr("its ledger table gained the column "
                                                            "game INTEGER")));
    // Drops the line about the added column, so that the next start can be checked for silence.
    log_.Clear();
    auto store = OpenStore();  // taken up once: the second start finds the layout it wants
    EXPECT_TRUE(log_.lines().empty());
    const auto entries = store->LedgerEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].amount, 100000);
    EXPECT_FALSE(entries[1].game);
    EXPECT_EQ(entries[2].game, 1);
    EXPECT_EQ(store->Spins().newest, 1);
    // Only the last entry names game 1, yet all three come back, since the two older ones hold no
    // game number.
    EXPECT_EQ(store->LedgerEntriesFromGame(1).size(), 3u) << "no entry of an older game stops it";
    // Closes the store before the file is looked at from outside.
    store.reset();
    ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // SQLite made this file with its own default page size, whereas a store made by Open has pages
    // of 1024.
    EXPECT_EQ(PragmaOf(db, "page_size"), "4096")
        << "an older store keeps the pages it was made with";
    sqlite3_close(db);
}

TEST_F(PrefsStoreTest, FolderThatCannotExistGivesNoStoreAndAMessageNamingIt) {
    // Root may write anywhere, so make a folder impossible instead: one under a regular file.
    const auto blocker = folder_ / "plain-file";
    WriteWholeFile(blocker, "x");
    // No folder can exist below a regular file, whoever runs the test. The message must name this
    // folder and the option that chooses another.
    const auto folder = blocker / "sub";
    std::string error;
    auto store = PrefsStore::Open(folder / "prefs.sqlite3", log_, error);
    EXPECT_EQ(store, nullptr);
    EXPECT_THAT(error, HasSubstr("'" + folder.string() + "'"));
    EXPECT_THAT(error, HasSubstr("--data-dir"));
}

TEST_F(PrefsStoreTest, MissingFolderIsCreated) {
    // Two levels are missing here, so creating only the last one would not be enough.
    file_ = folder_ / "new" / "deeper" / "prefs.sqlite3";
    auto store = OpenStore();
    store->SetInt("GameLevelForSlot", 3);
    EXPECT_TRUE(std::filesystem::exists(file_));
}

TEST_F(PrefsStoreTest, InMemoryStoreWorksAndLeavesNoFile) {
    std::string error;
    // SQLite's own name for a database without a file. Save must cope with having none, and the
    // name must not end up as a file in the working folder.
    auto store = PrefsStore::Open(":memory:", log_, error);
    ASSERT_TRUE(store) << error;
    store->SetInt("GameLevelForSlot", 3);
    store->Save();
    EXPECT_EQ(store->GetInt("GameLevelForSlot"), 3);
    EXPECT_FALSE(std::filesystem::exists(":memory:"));
    EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
}  // namespace platform
