// What the store does with values and files it did not write itself: a wrong kind reads as
// missing with one line naming the key; a store it cannot keep a balance in is refused with a
// message saying which file or folder and why, and the player's file is left as it was.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ChildProcess.h"
#include "platform/ServiceTestHelpers.h"
#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"

namespace platform {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using testing_support::TempDir;
namespace fs = std::filesystem;

// Writes to the file through a connection of its own, past the store's own methods, to plant rows
// and objects the store would not write. The callers close their store first. The ASSERT ends only
// this function, not the test that called it.
void RawSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message != nullptr ? message : "") << " in " << sql.substr(0, 200);
    // The message stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(message);
    sqlite3_close(db);
}

// Lists the names directly in the folder, in whatever order the file system gives them, so sort
// them before comparing with a fixed list.
std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Uses EXPECT because ASSERT works only in functions that return void. After a failed open the
// test goes on and the caller gets null.
std::unique_ptr<PrefsStore> OpenOrFail(const fs::path& file, Log& log) {
    std::string error;
    auto store = PrefsStore::Open(file, log, error);
    EXPECT_TRUE(store) << error;
    return store;
}

TEST(PrefsStoreBadInputTest, AValueOfTheWrongKindReadsAsMissingWithOneLineNamingTheKey) {
    struct Case {
        const char* name;
        const char* row;  // the SQL values of (key, kind, value) for the key "k"
        bool asNumber;    // read with GetInt/GetFloat/GetLong, else with GetString
        const char* logged;
    };
    // SQLite can hold a value of another type than the row's kind says, so both the kind and the
    // value itself can be wrong. The control characters case joins an escape (27) and a newline
    // (10) into the text, which must reach the log spelled out as \x1b and \n.
    const Case cases[] = {
        {"text under a number", "('k', 'string', 'abc')", true, "the text 'abc'"},
        {"number under a text", "('k', 'int', 5)", false, "the number 5"},
        {"text in a number's kind", "('k', 'int', 'abc')", true, "the text 'abc'"},
        {"NULL number", "('k', 'int', NULL)", true, "NULL"},
        {"NULL text", "('k', 'string', NULL)", false, "NULL"},
        {"blob", "('k', 'float', x'00ff00')", true, "a blob of 3 bytes"},
        {"unknown kind", "('k', 'bool', 1)", true, "unknown kind 'bool'"},
        {"control characters", "('k', 'string', 'a' || char(27) || '[2J' || char(10) || 'b')", true,
         "the text 'a\\x1b[2J\\nb'"},
        {"1 MB of text", "('k', 'string', printf('%.*c', 1048576, 'x'))", true,
         "(cut, 1048576 bytes in all)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        const fs::path file = folder / "prefs.sqlite3";
        CapturedLog log;
        // Opening and closing the store once creates the file and the prefs table that the INSERT
        // below needs.
        OpenOrFail(file, log).reset();
        RawSql(file, std::string("INSERT INTO prefs(key, kind, value) VALUES") + c.row);
        auto store = OpenOrFail(file, log);
        // Repeated on purpose: a number case makes nine reads of the key and a text case three,
        // and together they may log one line.
        for (int read = 0; read < 3; ++read) {
            if (c.asNumber) {
                EXPECT_EQ(store->GetInt("k", 7), 7);
                EXPECT_EQ(store->GetFloat("k", 7.5f), 7.5f);
                EXPECT_EQ(store->GetLong("k", -7), -7);
            } else {
                EXPECT_EQ(store->GetString("k", "default"), "default");
            }
        }
        ASSERT_THAT(log.lines(), SizeIs(1));
        EXPECT_THAT(log.lines()[0], AllOf(HasSubstr("'k'"), HasSubstr(c.logged)));
        EXPECT_LT(log.lines()[0].size(), 500u);
        // The odd value is kept until the game writes the key, then reads are plain again.
        EXPECT_TRUE(store->HasKey("k"));
        // The write replaces the kind along with the value, so the read after it finds a proper
        // int and logs nothing more.
        store->SetInt("k", 3);
        EXPECT_EQ(store->GetInt("k", 7), 3);
        EXPECT_THAT(log.lines(), SizeIs(1));
    }
}

TEST(PrefsStoreBadInputTest, TriggersAndViewsAreNamedAndAConsistentCopyReadsAsTheStore) {
    TempDir dir;
    CapturedLog log;
    const fs::path file = dir.path() / "prefs.sqlite3";
    {
        auto store = OpenOrFail(file, log);
        store->SetInt("b", 2);
        store->SetString("a", "text");
        store->AppendLedgerEntry("now", 5, "bet", 5);
        // The store's own tables and whatever belongs to them must not be reported as foreign.
        EXPECT_TRUE(store->ForeignSchemaObjects().empty());
        std::string error;
        ASSERT_TRUE(store->CopyTo(dir.path() / "copy.sqlite3", error)) << error;
        // A copy never replaces an existing file, so the second call must fail and name its
        // target.
        EXPECT_FALSE(store->CopyTo(dir.path() / "copy.sqlite3", error)) << "it exists already";
        EXPECT_THAT(error, HasSubstr("copy.sqlite3"));
    }
    {
        auto copy = OpenOrFail(dir.path() / "copy.sqlite3", log);
        const auto values = copy->AllValues();
        // The ledger entry is not among the values; it is counted separately below.
        ASSERT_THAT(values, SizeIs(2));
        EXPECT_EQ(values[0].key, "a");  // in key order
        EXPECT_EQ(values[0].value, "text");
        EXPECT_EQ(values[1].kind, "int");
        EXPECT_EQ(values[1].value, "2");
        EXPECT_EQ(copy->LedgerEntryCount(), 1);
    }
    // Both statements run in one call. The objects do not stop the store from opening; it only
    // names them. The view is expected first although it was created second, which fits an order
    // by name, peek before spy.
    RawSql(file,
           "CREATE TRIGGER spy AFTER INSERT ON prefs BEGIN DELETE FROM ledger; END;"
           "CREATE VIEW peek AS SELECT key FROM prefs;");
    auto store = OpenOrFail(file, log);
    EXPECT_EQ(store->ForeignSchemaObjects(),
              (std::vector<std::string>{"view peek", "trigger spy"}));
}

TEST(PrefsStoreBadInputTest, FloatsBeyondTheFloatRangeReadAsInfinities) {
    TempDir folder;
    const fs::path file = folder / "prefs.sqlite3";
    CapturedLog log;
    OpenOrFail(file, log).reset();
    // Without a column list the values go in by position, so this relies on prefs having exactly
    // the columns key, kind and value in that order. 1e300 fits a double but is far beyond the
    // largest float, about 3.4e38.
    RawSql(file, "INSERT INTO prefs VALUES('big', 'float', 1e300), ('small', 'float', -1e300)");
    auto store = OpenOrFail(file, log);
    EXPECT_EQ(store->GetFloat("big", 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("small", 0.0f), -std::numeric_limits<float>::infinity());
    // A plain conversion of a double this large to int is undefined in C++, so the store has to
    // clamp it.
    EXPECT_EQ(store->GetInt("big", 0), std::numeric_limits<int>::max());
}

// Permission tests run as an ordinary user: root may write to anything, players may not.
class PrefsStoreRefusalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Others may pass through the root folder but not list it. Without that right the child,
        // running as another user, could not reach the data folder and would fail for the wrong
        // reason.
        fs::permissions(root_.path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directory(folder_);
        CapturedLog log;
        auto store = OpenOrFail(file_, log);
        // The store closes at the end of SetUp, so each test starts with a finished file holding
        // this balance.
        store->SetInt("GameMoneyForSlot", 123456);
        store->Save();
    }
    // The error of an Open() in a child with the rights of a player, "" when it opened.
    service_tests::ChildResult OpenAsPlayer(const std::function<void()>& limit = {}) {
        service_tests::GiveToOrdinaryUser(folder_);
        // Rights given up and limits set in a child end with it, so the test process keeps its
        // own. The limit is applied last before the open, and the outcome comes back as text
        // because the child's objects are out of the parent's reach.
        return service_tests::RunInChild([&] {
            service_tests::BecomeOrdinaryUser();
            if (limit) {
                limit();
            }
            CapturedLog log;
            std::string error;
            auto store = PrefsStore::Open(file_, log, error);
            // An open that succeeds answers "opened", which matches none of the refusals the tests
            // look for.
            return store ? std::string("opened") : error;
        });
    }
    // Opens the store again from the test process and expects the balance from SetUp. No file in
    // the folder may have "corrupt" in its name either: a refusal must not treat a sound store as
    // a damaged one.
    void ExpectBalanceUntouched() {
        CapturedLog log;
        auto store = OpenOrFail(file_, log);
        EXPECT_EQ(store->GetInt("GameMoneyForSlot"), 123456);
        for (const auto& entry : fs::directory_iterator(folder_)) {
            EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
        }
    }

    TempDir root_;
    fs::path folder_ = root_ / "data";
    fs::path file_ = folder_ / "prefs.sqlite3";
};

TEST_F(PrefsStoreRefusalTest, AReadOnlyStoreIsRefusedWithItsNameAndKept) {
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto result = OpenAsPlayer();
    // Status 0 means the child ended normally, so the refusal came back as a message and not as a
    // crash.
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.text,
                AllOf(HasSubstr("'" + file_.string() + "' is read-only"), HasSubstr("chmod u+w")));
    ExpectBalanceUntouched();
}

TEST_F(PrefsStoreRefusalTest, AReadOnlyFolderIsRefusedWithItsName) {
    service_tests::GiveToOrdinaryUser(folder_);
    // The owner may list and enter the folder but create nothing in it, and others get no rights
    // at all. The bits therefore work as meant only when the folder belongs to the user the child
    // becomes.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = OpenAsPlayer();
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.text, HasSubstr("the data folder '" + folder_.string() + "' is read-only"));
    // Write access must be back before the check, which opens the store in this folder again.
    fs::permissions(folder_, fs::perms::owner_all);
    ExpectBalanceUntouched();
}

TEST_F(PrefsStoreRefusalTest, AFullDiskRefusesAFreshStoreAndLeavesAnOldOneAsItWas) {
    // A file size limit of 0 stands in for a full disk. It is passed on as a function so that it
    // takes hold in the child and the parent can still write.
    const auto noRoom = [] { service_tests::LimitFileSize(0); };
    // These are the side files of SQLite's write-ahead log. Without them the child starts from the
    // main file alone, which must already hold the balance since SetUp closed the store. Removing
    // a file that is not there is no error.
    fs::remove(file_.string() + "-wal");
    fs::remove(file_.string() + "-shm");
    const auto old = OpenAsPlayer(noRoom);
    EXPECT_EQ(old.status, 0);
    // Nothing could be saved on it, so the game does not start on it; the old file stays.
    EXPECT_THAT(old.text, HasSubstr("The disk may be full"));
    ExpectBalanceUntouched();

    // An empty folder makes the next open create a store from nothing, where the one above found
    // an old file.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    const auto fresh = OpenAsPlayer(noRoom);
    EXPECT_EQ(fresh.status, 0);
    EXPECT_THAT(fresh.text,
                AllOf(HasSubstr("cannot write the game's data store '" + file_.string() + "'"),
                      HasSubstr("The disk may be full")));
    // A store that could not be made is not left behind as an empty file.
    EXPECT_THAT(FilesIn(folder_), ::testing::IsEmpty());
}

// Another copy of the game with the store open, in a child process, until this goes out of scope.
class StoreOpenElsewhere {
  public:
    // Two pipes tie the processes together: the child sends one byte on ready_ once it has tried
    // to open the store, then waits on release_ until the parent closes its end.
    explicit StoreOpenElsewhere(const fs::path& file) {
        if (pipe(ready_) != 0 || pipe(release_) != 0) {
            ADD_FAILURE() << "no pipes";
            return;
        }
        child_ = fork();
        if (child_ == 0) {
            close(ready_[0]);
            // The child must drop its own copy of the write end, or its read below would never see
            // the end of the pipe.
            close(release_[1]);
            CapturedLog log;
            std::string error;
            const auto store = PrefsStore::Open(file, log, error);
            const char answer = store ? 'y' : 'n';
            char byte = 0;
            if (write(ready_[1], &answer, 1) == 1) {
                // Nothing is ever written to this pipe. The read blocks while the parent holds its
                // end open and returns 0 once that closes, also when the parent dies.
                while (read(release_[0], &byte, 1) > 0) {
                }
            }
            // Leaves at once, without the exit handlers and output buffers copied from the test
            // process. The store's destructor does not run; the system drops its file locks with
            // the process.
            _exit(0);
        }
        // With the parent's copy closed, a child that dies without answering ends the read below
        // with 0 instead of leaving it waiting.
        close(ready_[1]);
        close(release_[0]);
        char answer = 0;
        // Waits for the child's answer, so the store is already held when the constructor returns.
        // A failed fork also ends here with opened_ false.
        opened_ = read(ready_[0], &answer, 1) == 1 && answer == 'y';
    }
    ~StoreOpenElsewhere() {
        // This must come before waitpid: the child ends only when this pipe closes, and waiting
        // first would block for ever. Once the wait returns the child's locks are gone, which the
        // test relies on when it opens the store again.
        close(release_[1]);
        close(ready_[0]);
        if (child_ > 0) {
            waitpid(child_, nullptr, 0);
        }
    }
    // A copy would close the same descriptors and wait for the same child a second time.
    StoreOpenElsewhere(const StoreOpenElsewhere&) = delete;
    StoreOpenElsewhere& operator=(const StoreOpenElsewhere&) = delete;
    bool opened() const { return opened_; }

  private:
    int ready_[2] = {-1, -1};
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool opened_ = false;
};

// The data folders' own locks differ, so only a lock on the file keeps the two copies apart.
TEST(PrefsStoreSharingTest, AStoreInUseReachedThroughALinkFromAnotherFolderIsRefused) {
    struct Case {
        const char* name;
        void (*link)(const fs::path& target, const fs::path& link);
    };
    const Case cases[] = {
        {"symbolic link", [](const fs::path& t, const fs::path& l) { fs::create_symlink(t, l); }},
        {"hard link", [](const fs::path& t, const fs::path& l) { fs::create_hard_link(t, l); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        fs::create_directory(root / "first");
        fs::create_directory(root / "second");
        const fs::path store = root / "first" / "prefs.sqlite3";
        const fs::path link = root / "second" / "prefs.sqlite3";
        {
            CapturedLog log;
            // The temporary store is destroyed at the end of this statement, so the file exists
            // and is closed before it is linked.
            OpenOrFail(store, log)->SetInt("GameMoneyForSlot", 5);
        }
        c.link(store, link);
        {
            // Lives in this inner block so that the other copy has ended before the link is opened
            // again below.
            const StoreOpenElsewhere first(store);
            ASSERT_TRUE(first.opened());
            CapturedLog log;
            std::string error;
            EXPECT_EQ(PrefsStore::Open(link, log, error), nullptr);
            // The message names the link, the path this copy was given, and not the file behind
            // it.
            EXPECT_THAT(error, AllOf(HasSubstr("'" + link.string() + "'"),
                                     HasSubstr("in use by another copy of the game"),
                                     HasSubstr("--data-dir")));
        }
        CapturedLog log;
        const auto second = OpenOrFail(link, log);
        ASSERT_TRUE(second) << "free again once the first copy has ended";
        // Reading 5 through the link shows that it leads to the same store and not to a new one.
        EXPECT_EQ(second->GetInt("GameMoneyForSlot"), 5);
    }
}

}  // namespace
}  // namespace platform
