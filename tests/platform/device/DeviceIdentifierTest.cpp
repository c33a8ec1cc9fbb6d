/*
 * Checks the device identifier kept under a key of the preferences store: it is made on first use,
 * returned unchanged afterwards, replaced when the value is not an identifier, and still given
 * when the store refuses to keep it.
 */
#include "platform/device/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/StoreKeeper.h"

namespace platform {
namespace {

// Makes the store refuse writes by reporting that it is not keeping.
class RefusingKeeper : public StoreKeeper {
  public:
    bool keeping() const override { return false; }
    std::string refusal() const override { return "the copy was refused"; }
    void Committed() override {}
};

class DeviceIdentifierTest : public ::testing::Test {
  protected:
    // The store lives in memory, so each one starts empty. A keeper passed in must outlive the
    // store; the refusing test declares it first for that reason.
    std::unique_ptr<PrefsStore> Open(StoreKeeper* keeper = nullptr) {
        std::string error;
        auto store = PrefsStore::Open(
            ":memory:", log, error, {.journal = PrefsStore::Journal::InFileOnly, .keeper = keeper});
        EXPECT_TRUE(store) << error;
        return store;
    }
    CapturedLog log;
};

TEST_F(DeviceIdentifierTest, MadeOnceAndKeptInTheStore) {
    auto store = Open();
    const std::string id = StoredDeviceIdentifier(*store, "Id", log);
    EXPECT_TRUE(IsDeviceIdentifier(id));
    EXPECT_EQ(store->GetString("Id"), id);
    EXPECT_EQ(StoredDeviceIdentifier(*store, "Id", log), id);
    EXPECT_NE(NewDeviceIdentifier(), id);
}

TEST_F(DeviceIdentifierTest, SomethingElseUnderTheKeyIsReplacedAndSaidSo) {
    auto store = Open();
    store->SetString("Id", "not\nan id");
    const std::string id = StoredDeviceIdentifier(*store, "Id", log);
    EXPECT_TRUE(IsDeviceIdentifier(id));
    EXPECT_EQ(store->GetString("Id"), id);
    // The line break of the old value appears as a backslash and an n, so the message stays on one
    // line.
    EXPECT_TRUE(log.contains("('not\\nan id'); a new one replaces it"));
}

TEST_F(DeviceIdentifierTest, AStoreThatCannotKeepItLeavesItForThisRun) {
    RefusingKeeper refusing;
    auto store = Open(&refusing);
    EXPECT_TRUE(IsDeviceIdentifier(StoredDeviceIdentifier(*store, "Id", log)));
    EXPECT_FALSE(store->HasKey("Id"));
    EXPECT_TRUE(log.contains("it holds for this run only"));
}

}  // namespace
}  // namespace platform
