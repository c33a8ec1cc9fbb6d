/*
 * Checks how Settings reads a file of "key = value" lines and how it refuses one. Most tests go
 * through the fixture's Load, which writes the content to a temporary file, has the shared
 * Settings object read it and leaves the reason for a refusal in error_. A refused file must name
 * itself in the message and leave no values behind, neither its own good lines nor those set
 * earlier.
 */
#include "platform/settings/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/ServiceTestHelpers.h"

namespace platform {
namespace {

using service_tests::WriteWholeFile;
using ::testing::HasSubstr;
using testing_support::TempDir;

class SettingsTest : public ::testing::Test {
  protected:
    // Clears the old message first, so whatever error_ holds afterwards comes from this load.
    // settings_ is not replaced between calls, which lets a test see what a load does with values
    // that were there before.
    bool Load(const std::string& content, Settings::FileIs need = Settings::FileIs::Optional) {
        WriteWholeFile(file_, content);
        error_.clear();
        return settings_.Load(file_, need, error_);
    }

    // Members are built in this order, and file_ takes its path from folder_, so folder_ has to
    // come first.
    TempDir folder_;
    std::filesystem::path file_ = folder_ / "settings.conf";
    Settings settings_;
    std::string error_;
};

TEST_F(SettingsTest, ReadsKeyValueLinesAndSkipsCommentsAndBlanks) {
    // One file holds the awkward forms together: a UTF-8 byte order mark before the first comment,
    // a CRLF line end, a line of blanks and a tab, an indented comment, and spaces around values.
    ASSERT_TRUE(
        Load("\xEF\xBB\xBF# the advert ids\n"
             "ads.app_id = app#123\r\n"
             "\n"
             "   \t\n"
             "  # indented comment\n"
             "analytics.endpoint=https://collect.example:8443/base  \n"
             "app.name =   Lucky Reels  \n"
             "ads.interstitial_unit = a = b\n"))
        << error_;
    // A # within a value belongs to the value, and the carriage return at the line's end does not.
    EXPECT_EQ(settings_.Get("ads.app_id"), "app#123");
    EXPECT_EQ(settings_.Get("analytics.endpoint"), "https://collect.example:8443/base");
    EXPECT_EQ(settings_.Get("app.name"), "Lucky Reels");
    // The line is split at its first '=', so the later one stays in the value.
    EXPECT_EQ(settings_.Get("ads.interstitial_unit"), "a = b");
    EXPECT_FALSE(settings_.Has("ads.rewarded_unit"));
    EXPECT_EQ(settings_.Get("ads.rewarded_unit", "none"), "none");
    // Absent keys with a documented default read as that default.
    EXPECT_EQ(settings_.Value("ads.sdk"), "desktop");
    EXPECT_EQ(settings_.Value("network.reachable"), "system");
    EXPECT_EQ(settings_.Value("ads.rewarded_unit"), "");
}

TEST_F(SettingsTest, UnknownKeysMissingAndBadValuesAreRefusedNamingLineAndKey) {
    struct Case {
        const char* content;
        const char* message;
    };
    // Each message is a part of the full error, so a case can check the line number, the key or
    // just the reason.
    const Case cases[] = {
        {"app.name = x\ncustom.thing = 1\n", "line 2: unknown key 'custom.thing'"},
        {"leaderboard.id =\n", "line 1: 'leaderboard.id' has no value"},
        {"ads.sdk = phone\n", "line 1: 'ads.sdk' = 'phone' is not one of desktop,none"},
        {"network.reachable = maybe\n",
         "'network.reachable' = 'maybe' is not one of system,yes,no"},
        {"analytics.endpoint = ftp://host\n", "'analytics.endpoint' = 'ftp://host' is not a web"},
        {"analytics.endpoint = https:///collect\n", "names no host"},
        {"analytics.endpoint = http://host/c?x=1\n", "without spaces, query or fragment"},
        {"analytics.property = UA 1\n", "'analytics.property' = 'UA 1' holds a space"},
        {"app.name = a\x01b\n", "'app.name' holds a control character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_FALSE(Load(c.content));
        EXPECT_THAT(error_, HasSubstr("'" + file_.string() + "'"));
        EXPECT_THAT(error_, HasSubstr(c.message));
        EXPECT_EQ(error_.find('\n'), std::string::npos) << "one line";
        EXPECT_FALSE(settings_.Has("app.name"));
    }
    // Every documented choice and both schemes are taken.
    EXPECT_TRUE(
        Load("ads.sdk = none\nnetwork.reachable = no\nanalytics.endpoint = "
             "http://127.0.0.1:9/\n"))
        << error_;
}

// An endpoint libcurl cannot use would fail every hit without a word, and a token with a
// character that starts another part of the address would take the pairs after it away.
TEST_F(SettingsTest, WhatIsNoWebAddressAndTokensThatWouldSplitTheAddressAreRefused) {
    struct Case {
        const char* line;
        const char* message;
    };
    // A '%' in a path needs two hex digits after it: %zz and the cut-off %2 are refused here,
    // while %2F in the list below is taken. Ports 0 and 99999 fall on either side of the allowed 1
    // to 65535.
    const Case refused[] = {
        {"analytics.endpoint = http://:8080", "names no host"},
        {"analytics.endpoint = http://[::1", "never closes it with ']'"},
        {"analytics.endpoint = http://[::g]/", "no IPv6 address"},
        {"analytics.endpoint = http://127.0.0.1:99999", "port outside 1 to 65535"},
        {"analytics.endpoint = http://host:0", "port outside 1 to 65535"},
        {"analytics.endpoint = http://host:", "no port after ':'"},
        {"analytics.endpoint = http://host:8o", "port that is not a number"},
        {"analytics.endpoint = http://%zz", "character no host name holds"},
        {"analytics.endpoint = http://a..b/", "empty part in its host name"},
        {"analytics.endpoint = http://@", "user name or password"},
        {"analytics.endpoint = http://user:pw@host/", "user name or password"},
        {"analytics.endpoint = http://host/a%zz", "'%' in its path"},
        {"analytics.endpoint = http://host/a%2", "'%' in its path"},
        {"analytics.endpoint = http://host/a\"b", "must be written as %XX"},
        {"app.version = 1.0#beta", "'app.version' = '1.0#beta' holds one of #&?"},
        {"analytics.property = UA-1&x=2", "'analytics.property' = 'UA-1&x=2' holds one of"},
        {"analytics.bundle = com.x?y", "'analytics.bundle' = 'com.x?y' holds one of"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(Load(std::string("app.name = x\n") + c.line + "\n"));
        EXPECT_THAT(error_, HasSubstr("'" + file_.string() + "', line 2: "));
        EXPECT_THAT(error_, HasSubstr(c.message));
    }
    // Forms a stricter check could wrongly turn away: IPv6 addresses in brackets with and without
    // a port, capitals and a closing dot in the host name, and ';' and '=' in the path.
    const char* taken[] = {
        "http://127.0.0.1:9",          "https://collect.example:8443/base/",
        "http://[::1]:8080/c",         "http://[fe80::1]",
        "http://Host-1.example.com./", "http://host/a%2Fb/~x_y-z.1;p=q",
    };
    for (const char* endpoint : taken) {
        SCOPED_TRACE(endpoint);
        EXPECT_TRUE(Load(std::string("analytics.endpoint = ") + endpoint + "\n")) << error_;
    }
}

// What a refusal quotes of a value reaches a terminal and the log: never raw bytes that steer
// the terminal, never the whole of a huge value.
TEST_F(SettingsTest, ARefusedValueIsQuotedEscapedAndCut) {
    struct Case {
        // A std::string, unlike the other tables, because the longest line is built at run time.
        std::string line;
        const char* quoted;
    };
    const Case cases[] = {
        {"ads.sdk = \xff\xfe", "'ads.sdk' = '\\xff\\xfe' is not one of"},
        {"network.reachable = \xc2\x9b"
         "31m",
         "'network.reachable' = '\\u009b31m' is not one of"},
        {"app.version = \x9b#", "'app.version' = '\\x9b#' holds one of"},
        {"analytics.endpoint = \xff://x", "'analytics.endpoint' = '\\xff://x' is not a web"},
        {"ads.sdk = " + std::string(900 * 1024, 'd'), "bytes in all)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_FALSE(Load(c.line + "\n"));
        EXPECT_THAT(error_, HasSubstr(c.quoted));
        // The limit covers the path, the key and the cut quote together; the last case's value
        // alone is 921600 bytes.
        EXPECT_LT(error_.size(), 600u);
        for (const char byte : error_) {
            // Where char is signed, bytes from 0x80 up are negative, so they are made unsigned
            // before the comparison and the printout.
            const auto b = static_cast<unsigned char>(byte);
            EXPECT_TRUE(b >= 0x20 && b < 0x7F) << "byte " << static_cast<int>(b);
        }
    }
}

TEST_F(SettingsTest, MalformedLinesNameTheFileAndLine) {
    struct Case {
        const char* content;
        const char* message;
    };
    // Blank and comment lines count towards the line number, as the first two cases show. A
    // repeated key is refused rather than letting the last one win, and the message gives both
    // lines.
    const Case cases[] = {
        {"app.name = x\n\njust some words\n", "line 3: expected 'key = value', found 'just"},
        {"# ok\n = value\n", "line 2: expected 'key = value'"},
        {"ads.app_id = a\napp.name = b\nads.app_id = c\n",
         "line 3: 'ads.app_id' is already set on line 1"},
        // A binary file's bytes are spelled out, not sent to the terminal.
        {"\x1b[2J\x01 gone\n", "found '\\x1b[2J\\x01 gone'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Stands for a value from before the load, which a refused file must clear as well.
        settings_.Set("left.over", "1");
        EXPECT_FALSE(Load(c.content));
        EXPECT_THAT(error_, HasSubstr("'" + file_.string() + "'"));
        EXPECT_THAT(error_, HasSubstr(c.message));
        EXPECT_FALSE(settings_.Has("left.over"));
        EXPECT_FALSE(settings_.Has("app.name"));
    }
}

TEST_F(SettingsTest, MissingFileIsEmptyUnlessItWasAskedFor) {
    const auto missing = folder_ / "absent.conf";
    // A missing optional file counts as an empty one: the load succeeds without a message, yet the
    // old value must go.
    settings_.Set("app.name", "old");
    EXPECT_TRUE(settings_.Load(missing, Settings::FileIs::Optional, error_));
    EXPECT_EQ(error_, "");
    EXPECT_FALSE(settings_.Has("app.name"));

    EXPECT_FALSE(settings_.Load(missing, Settings::FileIs::Required, error_));
    EXPECT_THAT(error_, HasSubstr("'" + missing.string() + "' does not exist"));

    // Optional excuses only a file that is absent; a folder in its place is still an error.
    EXPECT_FALSE(settings_.Load(folder_.path(), Settings::FileIs::Optional, error_));
    EXPECT_THAT(error_, HasSubstr("is a folder"));
}

// Nothing here may wait: a named pipe with no writer would hold the game at start for ever.
TEST_F(SettingsTest, OnlyARegularFileOfSettingsSizeIsRead) {
    // Opening a pipe for reading normally blocks until a writer comes, so a load that tried it
    // would hang this test rather than fail it.
    const auto pipe = folder_ / "pipe.conf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(settings_.Load(pipe, Settings::FileIs::Required, error_));
    EXPECT_THAT(error_, HasSubstr("'" + pipe.string() + "' is not a regular file"));

    // This device never reaches an end, so reading it to the end would not finish.
    EXPECT_FALSE(settings_.Load("/dev/zero", Settings::FileIs::Required, error_));
    EXPECT_THAT(error_, HasSubstr("is not a regular file"));

    // The content is a single valid comment, so its size alone gets it refused: 2 bytes of "# ",
    // 2097152 of x and the newline make 2097155.
    EXPECT_FALSE(Load("# " + std::string(2 * 1024 * 1024, 'x') + "\n"));
    EXPECT_THAT(error_, HasSubstr("2097155 bytes long"));
}

}  // namespace
}  // namespace platform
