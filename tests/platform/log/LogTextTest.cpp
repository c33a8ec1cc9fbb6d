/*
 * Checks how text is made fit for a log line: control characters and invalid UTF-8 bytes are
 * escaped, valid characters pass unchanged, and long text is cut with its full length noted.
 */
#include "platform/log/LogText.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(LogTextTest, ControlCharactersAndStrayBytesAreSpelledOutAndTextStaysWhole) {
    struct Case {
        std::string text;
        std::string logged;
    };
    // The nul case gives its length because a plain literal would end at the zero byte. The c1
    // literal is split because "\x9B2" would be read as one longer escape.
    const Case cases[] = {
        {"plain text, 100% ok", "plain text, 100% ok"},
        {"two\nlines\r\tand a tab", "two\\nlines\\r\\tand a tab"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"bell\x07 del\x7f", "bell\\x07 del\\x7f"},
        {"M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\x8E\xB0",
         "M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\x8E\xB0"},
        {"c1 \xC2\x9B"
         "2J",
         "c1 \\u009b2J"},  // the one-byte terminal escape, as UTF-8
        {"stray \xFF\xC3 bytes", "stray \\xff\\xc3 bytes"},
        {"overlong \xC0\xAF, surrogate \xED\xA0\x80",
         "overlong \\xc0\\xaf, surrogate \\xed\\xa0\\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(EscapedForLog(c.text), c.logged);
        EXPECT_EQ(LogText(c.text), c.logged);
    }
}

TEST(LogTextTest, LongTextIsCutOnACharacterWithItsLengthNoted) {
    EXPECT_EQ(LogText(std::string(200, 'x')), std::string(200, 'x'));
    EXPECT_EQ(LogText(std::string(1048576, 'x')),
              std::string(200, 'x') + "... (cut, 1048576 bytes in all)");
    // A euro sign across the cut stays whole or goes whole.
    const std::string euros = std::string(199, 'a') + "\xE2\x82\xAC" + "tail";
    // 199 + 3 + 4 = 206 bytes. The euro sign fills bytes 200 to 202, so a cut at 200 would split
    // it and moves back to 199.
    EXPECT_EQ(LogText(euros), std::string(199, 'a') + "... (cut, 206 bytes in all)");
    // The limit counts bytes before escaping: two line breaks fit, though they take four
    // characters when logged.
    EXPECT_EQ(LogText("\n\n\n\n", 2), "\\n\\n... (cut, 4 bytes in all)");
}

}  // namespace
}  // namespace platform
