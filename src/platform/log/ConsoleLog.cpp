/*
 * Escapes a line, adds its newline and flushes, so the text does not linger in stdout's buffer.
 */
#include "platform/log/ConsoleLog.h"

#include <cstdio>
#include <string>

#include "platform/log/LogText.h"

namespace platform {

void ConsoleLog::Write(std::string_view line) {
    const std::string text = EscapedForLog(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace platform
