/*
 * Checks when a store tells its keeper about a commit, and what the store does once the keeper
 * says it cannot keep any more. The fixture opens the store with its journal in the file alone and
 * a keeper that reads the file's bytes at each notice. Tests write those bytes to a new file and
 * open that for reading, so a value counts as kept only if the bytes by themselves carry it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/StoreKeeper.h"
#include "support/TempDir.h"

namespace platform {
namespace {

// Keeps what a browser's copy would hold: the store's file alone, copied at each commit.
class CopyingKeeper : public StoreKeeper {
  public:
    explicit CopyingKeeper(std::filesystem::path file) : file_(std::move(file)) {}
    bool keeping() const override { return keep; }
    std::string refusal() const override { return "the copy was refused"; }
    // Reads the file while the store still has it open, so anything not yet in the file itself
    // would be missing from the copy.
    void Committed() override {
        std::ifstream in(file_, std::ios::binary);
        copies.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool keep = true;
    std::vector<std::string> copies;

  private:
    std::filesystem::path file_;
};

class PrefsStoreKeeperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        store_ = PrefsStore::Open(file_, log_, error,
                                  {.journal = PrefsStore::Journal::InFileOnly, .keeper = &keeper_});
        ASSERT_TRUE(store_) << error;
    }
    // The store a copy holds, opened from a file of its own as a fresh page would open it.
    std::unique_ptr<const PrefsStore> Reopened(std::size_t copy) {
        // The number keeps copies of one test apart. The stream on the next line is a temporary
        // that closes at its semicolon, so the bytes are on disk before the store is opened from
        // them.
        const std::filesystem::path path = folder_ / ("copy" + std::to_string(copy));
        std::ofstream(path, std::ios::binary) << keeper_.copies.at(copy);
        std::string error;
        auto store = PrefsStore::OpenToRead(path, log_, error);
        EXPECT_TRUE(store) << error;
        return store;
    }

    testing_support::TempDir folder_;
    std::filesystem::path file_ = folder_ / "prefs.sqlite3";
    CapturedLog log_;
    // Takes its path from file_, so it must be declared after it. It must also come before store_,
    // which is given its address: members are destroyed in reverse order, so the store goes first.
    CopyingKeeper keeper_{file_};
    std::unique_ptr<PrefsStore> store_;
};

TEST_F(PrefsStoreKeeperTest, TheFileAloneHoldsEachCommitTheMomentTheKeeperHearsOfIt) {
    store_->SetInt("a", 1);  // a write outside a transaction is a commit of its own
    {
        PrefsStore::Transaction outer(*store_);
        store_->SetLong("balance", 90);
        {
            PrefsStore::Transaction inner(*store_);
            ASSERT_TRUE(store_->AppendLedgerEntry("t1", -10, "bet", 90));
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(keeper_.copies.size(), 1u) << "an inner commit is not one the file holds";
        EXPECT_TRUE(outer.Commit());
    }
    {
        PrefsStore::Transaction abandoned(*store_);
        store_->SetLong("balance", 0);
    }
    // The first copy comes from the lone SetInt and the second from the outer commit.
    ASSERT_EQ(keeper_.copies.size(), 2u) << "one per outermost commit, none for an undone one";
    EXPECT_FALSE(std::filesystem::exists(folder_ / "prefs.sqlite3-wal"));

    const auto first = Reopened(0);
    EXPECT_EQ(first->GetInt("a", -1), 1);
    EXPECT_FALSE(first->HasKey("balance"));
    EXPECT_EQ(first->LedgerEntryCount(), 0);
    const auto second = Reopened(1);
    EXPECT_EQ(second->GetLong("balance", -1), 90);
    ASSERT_EQ(second->LedgerEntryCount(), 1);
    EXPECT_EQ(second->LedgerEntries().front().reason, "bet");
}

TEST_F(PrefsStoreKeeperTest, ACommitTheKeeperCannotKeepIsRefusedAsOnAFullDisk) {
    store_->SetLong("balance", 100);
    keeper_.keep = false;
    EXPECT_TRUE(store_->writesFailing()) << "known before the next write is tried";
    {
        PrefsStore::Transaction bet(*store_);
        store_->SetLong("balance", 90);
        EXPECT_TRUE(store_->AppendLedgerEntry("t1", -10, "bet", 90));
        EXPECT_FALSE(bet.Commit());
    }
    // Outside a transaction this is its own commit, so it is refused too and the key never
    // appears.
    store_->SetInt("outside", 1);
    EXPECT_EQ(store_->GetLong("balance", -1), 100) << "the refused commit is undone";
    EXPECT_EQ(store_->LedgerEntryCount(), 0);
    EXPECT_FALSE(store_->HasKey("outside"));
    EXPECT_EQ(keeper_.copies.size(), 1u);
    EXPECT_TRUE(log_.contains("cannot commit a transaction in '" + file_.string() +
                              "': the copy was refused"));

    keeper_.keep = true;
    EXPECT_TRUE(store_->writesFailing()) << "until a write succeeds again";
    store_->SetLong("balance", 95);
    EXPECT_FALSE(store_->writesFailing());
    // Copy 0 holds the balance of 100. The refused commits added none, so 95 is in copy 1.
    EXPECT_EQ(Reopened(1)->GetLong("balance", -1), 95);
}

TEST_F(PrefsStoreKeeperTest, SaveHandsTheFileOverOnlyBetweenTransactions) {
    // Nothing has been written yet, and still the keeper is told once.
    store_->Save();
    EXPECT_EQ(keeper_.copies.size(), 1u);
    {
        PrefsStore::Transaction open(*store_);
        store_->SetInt("a", 1);
        store_->Save();
        EXPECT_EQ(keeper_.copies.size(), 1u);
        EXPECT_TRUE(open.Commit());
    }
    EXPECT_EQ(Reopened(1)->GetInt("a", -1), 1);
}

}  // namespace
}  // namespace platform
