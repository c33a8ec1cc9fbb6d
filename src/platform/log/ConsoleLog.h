#pragma once

#include <string_view>

#include "platform/log/Log.h"

namespace platform {

// The browser's log: each line goes to standard output, which a page built by emscripten hands
// to console.log one line at a time (standard error would reach console.warn, and every line
// would show as a warning). There is no file: the page keeps none, and its console is where a
// player's or tester's eyes go. Lines are escaped as the desktop's log escapes them, so one call
// is always one line and no text from outside can forge another.
class ConsoleLog : public Log {
  public:
    void Write(std::string_view line) override;
};

}  // namespace platform
