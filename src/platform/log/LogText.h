#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Text is written to the log as it reaches the screen of whoever reads it: a control character
// or a stray byte from a file or the store would break the line apart or drive the terminal, so
// it is spelled out instead ("\n", "\t", "\x1b", "\u009b"). Valid UTF-8 otherwise stays as it is.
std::string EscapedForLog(std::string_view text);

// Text from outside the game (a file, the store) as one log value: escaped as above and, past
// kLogTextLimit bytes, cut with its whole length noted, so one bad value cannot flood the log.
inline constexpr std::size_t kLogTextLimit = 200;
std::string LogText(std::string_view text, std::size_t limit = kLogTextLimit);

}  // namespace platform
