/*
 * Makes outside text fit to log by walking it byte by byte. EscapedForLog copies printable ASCII
 * and well-formed UTF-8 and spells out the rest, relying on SequenceLength to tell a character
 * from a stray byte. LogText first shortens long text at a boundary found by CutPoint, then
 * escapes what is left.
 */
#include "platform/log/LogText.h"

#include <cstdio>

namespace platform {
namespace {

void AppendHex(std::string& out, const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 when it is not one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, so they count as stray bytes, as does a
    // continuation byte in the lead position.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // Keeps the value at or below U+10FFFF, the last code point.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test must come first: it stops a sequence truncated at the end of the text from
    // being read past it.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// Where to cut `text` at most `limit` bytes in without splitting a character.
std::size_t CutPoint(std::string_view text, std::size_t limit) {
    std::size_t at = 0;
    while (at < limit) {
        const std::size_t length = SequenceLength(text, at);
        // A stray byte counts as one, so the loop always advances. With a limit of 200, a
        // three-byte character at 199 would end at 202, so the cut falls at 199.
        const std::size_t step = length == 0 ? 1 : length;
        if (at + step > limit) {
            break;
        }
        at += step;
    }
    return at;
}

}  // namespace

std::string EscapedForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x80) {
            AppendHex(out, "\\x%02x", c);
        } else if (const std::size_t length = SequenceLength(text, at); length != 0) {
            // After a lead of 0xC2 the second byte equals the code point: C2 9B is U+009B.
            const auto second = static_cast<unsigned char>(text[at + 1]);
            if (c == 0xC2 && second < 0xA0) {
                // The C1 controls (U+0080..U+009F) steer terminals as much as ESC does.
                AppendHex(out, "\\u%04x", second);
            } else {
                out.append(text.substr(at, length));
            }
            at += length;
            continue;
        } else {
            AppendHex(out, "\\x%02x", c);
        }
        ++at;
    }
    return out;
}

std::string LogText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return EscapedForLog(text);
    }
    // The limit counts raw bytes. Cutting before escaping keeps an escape from being split, though
    // the result can be longer than the limit.
    return EscapedForLog(text.substr(0, CutPoint(text, limit))) + "... (cut, " +
           std::to_string(text.size()) + " bytes in all)";
}

}  // namespace platform
