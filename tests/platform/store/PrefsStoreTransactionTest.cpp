/*
 * Covers how scopes group writes: nested ones join the outermost, whose commit is the one that
 * reaches the file, and any scope left without a commit undoes the whole group. Two further tests
 * make the commit or the start of a transaction fail, and check that nothing is kept, that the
 * failure is reported and that the next good write clears it. Results are read both through the
 * writing store and through a second connection, which sees committed data only.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"
#include "support/FailingVfs.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using testing_support::DiskFull;
using testing_support::FailingVfs;

class PrefsStoreTransactionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Installed before the store is opened, because a SQLite connection stays with the file
        // layer it was opened with.
        FailingVfs::Install();
        FailingVfs::Reset();
        store_ = Open();
    }
    // Runs before the members are destroyed, so the store closes with no failure still switched
    // on, even when a test stopped early.
    void TearDown() override { FailingVfs::Reset(); }
    std::unique_ptr<PrefsStore> Open() {
        std::string error;
        auto store = PrefsStore::Open(folder_.path() / "prefs.sqlite3", log_, error);
        EXPECT_TRUE(store) << error;
        return store;
    }
    // What another connection sees: only what has been committed.
    int Committed(const std::string& key) { return Open()->GetInt(key, -1); }

    testing_support::TempDir folder_;
    CapturedLog log_;
    std::unique_ptr<PrefsStore> store_;
};

TEST_F(PrefsStoreTransactionTest, WritesReachTheFileTogetherAtTheOutermostCommit) {
    {
        PrefsStore::Transaction outer(*store_);
        store_->SetInt("a", 1);
        {
            PrefsStore::Transaction inner(*store_);
            store_->SetInt("b", 2);
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(store_->GetInt("b"), 2) << "visible to its own writer at once";
        EXPECT_EQ(Committed("a"), -1);
        EXPECT_EQ(Committed("b"), -1) << "an inner scope joins the outer one";
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(Committed("a"), 1);
    EXPECT_EQ(Committed("b"), 2);
}

TEST_F(PrefsStoreTransactionTest, AScopeLeftWithoutCommitUndoesTheWholeOuterScope) {
    store_->SetInt("a", 0);
    {
        PrefsStore::Transaction outer(*store_);
        store_->SetInt("a", 1);
        { PrefsStore::Transaction abandoned(*store_); }
        // The outer scope is already lost at this point. This write must go down with it and not
        // be committed by itself.
        store_->SetInt("c", 3);
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(store_->GetInt("a"), 0);
    EXPECT_FALSE(store_->HasKey("c"));
    {
        PrefsStore::Transaction forgotten(*store_);
        store_->SetInt("a", 9);
    }
    // The scope above ended without any call to Commit, so its 9 is gone and the earlier 0 stands.
    EXPECT_EQ(Committed("a"), 0);
    store_->SetInt("a", 4);  // the store is usable afterwards
    EXPECT_EQ(Committed("a"), 4);
}

TEST_F(PrefsStoreTransactionTest, AFailedWriteOrCommitIsReportedAndKeepsNothing) {
    store_->SetInt("a", 0);
    EXPECT_FALSE(store_->writesFailing());
    {
        PrefsStore::Transaction transaction(*store_);
        store_->SetInt("a", 1);
        store_->AppendLedgerEntry("now", 5, "bet", 5);
        // Declared after the transaction, so it is destroyed first and the disk is full for the
        // commit only. The write of 2 further down works again.
        const DiskFull full;  // the commit is the first write that reaches the file
        EXPECT_FALSE(transaction.Commit());
    }
    EXPECT_TRUE(store_->writesFailing());
    EXPECT_EQ(store_->GetInt("a"), 0);
    // The entry was appended without trouble before the commit failed, so it has to be undone
    // together with the value.
    EXPECT_EQ(store_->LedgerEntryCount(), 0);
    EXPECT_THAT(log_.lines(), ::testing::Contains(::testing::HasSubstr("cannot commit")));

    store_->SetInt("a", 2);
    EXPECT_FALSE(store_->writesFailing()) << "a write that succeeds again clears the state";
    EXPECT_EQ(Committed("a"), 2);
}

TEST_F(PrefsStoreTransactionTest, ATransactionThatCannotBeginWritesNothingWhenTheStoreFreesUp) {
    store_->SetInt("a", 0);
    store_->SetInt("b", 0);
    // Another process holding the store, as the sqlite3 shell does inside BEGIN EXCLUSIVE.
    sqlite3* other = nullptr;
    // A second connection in the same process is enough, since SQLite's locks keep connections
    // apart and not just processes.
    ASSERT_EQ(sqlite3_open((folder_.path() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        PrefsStore::Transaction transaction(*store_);  // gives up after the busy timeout
        // The holder lets go just after: the writes that follow would each commit alone.
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        // The file is free again by now, so this write could succeed. It must still be dropped,
        // because the scope it belongs to never began and half of a bet could otherwise be kept.
        store_->SetInt("a", 1);
        EXPECT_FALSE(store_->AppendLedgerEntry("now", -5, "bet", 5));
        {
            // A scope inside one that failed to begin must not start a transaction of its own, or
            // the deletion of "b" would be kept.
            PrefsStore::Transaction inner(*store_);
            store_->DeleteKey("b");
            EXPECT_FALSE(inner.Commit());
        }
        EXPECT_FALSE(transaction.Commit());
    }
    sqlite3_close(other);
    EXPECT_TRUE(store_->writesFailing());
    EXPECT_EQ(Committed("a"), 0);
    EXPECT_EQ(Committed("b"), 0);
    EXPECT_EQ(store_->LedgerEntryCount(), 0);
    EXPECT_THAT(log_.lines(), ::testing::Contains(::testing::HasSubstr("database is locked")));

    store_->SetInt("a", 2);
    EXPECT_FALSE(store_->writesFailing()) << "the store is usable again once it is free";
    EXPECT_EQ(Committed("a"), 2);
}

TEST_F(PrefsStoreTransactionTest, LedgerEntriesComeBackInOrderAndTheLastFew) {
    for (int i = 1; i <= 5; ++i) {
        // Amount and balance differ, 50 and 5 for the last entry, so mixing up the two columns
        // would be noticed.
        ASSERT_TRUE(store_->AppendLedgerEntry("t" + std::to_string(i), i * 10, "line win", i));
    }
    auto reopened = Open();
    EXPECT_EQ(reopened->LedgerEntryCount(), 5);
    const auto all = reopened->LedgerEntries();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all.front().seq, 1);
    EXPECT_EQ(all.back().at, "t5");
    EXPECT_EQ(all.back().amount, 50);
    EXPECT_EQ(all.back().reason, "line win");
    // Takes the newest two but still gives them oldest first: entries 4 and 5 out of five.
    const auto last = reopened->LedgerEntries(2);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].seq, 4);
    EXPECT_EQ(last[1].seq, 5);
}

}  // namespace
}  // namespace platform
