/*
 * Checks the desktop device: its identifier, kept in a file of the data folder, its sleep flag and
 * its network reachability. An identifier is read back if the file holds a proper one and made
 * anew otherwise, with a log line when something was wrong. Reachability comes from the system
 * unless an override is set.
 */
#include "platform/device/DesktopDevice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ServiceTestHelpers.h"
#include "platform/log/CapturedLog.h"

namespace platform {
namespace {

using service_tests::ReadWholeFile;
using service_tests::WriteWholeFile;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing_support::TempDir;

TEST(DesktopDeviceTest, IdentifierIsMadeOnceAndKept) {
    TempDir folder;
    CapturedLog log;
    const DesktopDevice first(folder.path(), log);
    EXPECT_THAT(first.uniqueIdentifier(), MatchesRegex("[0-9a-f]{32}"));
    // The file holds the 32 hex digits and a newline, nothing else.
    EXPECT_EQ(ReadWholeFile(folder / "device-id"), first.uniqueIdentifier() + "\n");
    const DesktopDevice second(folder.path(), log);
    EXPECT_EQ(second.uniqueIdentifier(), first.uniqueIdentifier());
    TempDir otherFolder;
    // An identifier derived from the machine would be equal in both folders; this one belongs to
    // the folder.
    EXPECT_NE(DesktopDevice(otherFolder.path(), log).uniqueIdentifier(), first.uniqueIdentifier());
    EXPECT_TRUE(log.lines().empty());
}

TEST(DesktopDeviceTest, DamagedIdentifierFileIsReplaced) {
    TempDir folder;
    CapturedLog log;
    WriteWholeFile(folder / "device-id", "not-an-id\n");
    const DesktopDevice device(folder.path(), log);
    EXPECT_THAT(device.uniqueIdentifier(), MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(ReadWholeFile(folder / "device-id"), device.uniqueIdentifier() + "\n");
    EXPECT_TRUE(log.contains("does not hold a device id"));
}

TEST(DesktopDeviceTest, UnwritableFolderStillGivesAnIdentifierForTheRun) {
    TempDir folder;
    CapturedLog log;
    WriteWholeFile(folder / "plain-file", "x");
    // The folder given is really a regular file, so no identifier can be stored below it.
    const DesktopDevice device(folder / "plain-file", log);
    EXPECT_THAT(device.uniqueIdentifier(), MatchesRegex("[0-9a-f]{32}"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("cannot keep the device id"));
}

TEST(DesktopDeviceTest, NeverSleepIsRecorded) {
    TempDir folder;
    CapturedLog log;
    DesktopDevice device(folder.path(), log);
    EXPECT_EQ(device.platform(), PlatformKind::Desktop);
    EXPECT_FALSE(device.neverSleep());
    device.SetNeverSleep();
    EXPECT_TRUE(device.neverSleep());
    // The other answers depend on the machine running the test, so just the carrier network is
    // ruled out.
    EXPECT_NE(device.reachability(), NetworkReachability::ViaCarrierDataNetwork);
}

// The system's answer: an interface other than loopback that is up. /sys lists them with their
// flags (IFF_UP 0x1, IFF_LOOPBACK 0x8), independently of the interface list the device reads.
TEST(DesktopDeviceTest, ReachabilityFollowsTheSystemUnlessTheSettingsFixIt) {
    TempDir folder;
    CapturedLog log;
    DesktopDevice device(folder.path(), log);
    bool anyUp = false;
    std::error_code ec;
    // With the error code, a directory that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        std::ifstream flagsFile(entry.path() / "flags");
        unsigned flags = 0;
        // The text is hexadecimal: 0x1003 has bit 0x1 and lacks 0x8, so it counts, while 0x9 is an
        // active loopback and does not. A failed read leaves 0, which counts as down.
        flagsFile >> std::hex >> flags;
        anyUp = anyUp || ((flags & 0x1) != 0 && (flags & 0x8) == 0);
    }
    if (!anyUp) {
        EXPECT_EQ(device.reachability(), NetworkReachability::NotReachable);
    }
    device.OverrideReachability(false);
    EXPECT_EQ(device.reachability(), NetworkReachability::NotReachable);
    device.OverrideReachability(true);
    EXPECT_EQ(device.reachability(), NetworkReachability::ViaLocalAreaNetwork);
    // Lifts the override, so the system's answer applies again.
    device.OverrideReachability(std::nullopt);
    if (!anyUp) {
        EXPECT_EQ(device.reachability(), NetworkReachability::NotReachable);
    }
}

}  // namespace
}  // namespace platform
