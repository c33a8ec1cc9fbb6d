#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace platform {

// Writes each line to standard error and appends it, with a local timestamp, to a log file in
// the data folder, flushed per line so a crash keeps everything before it. Safe to call from any
// thread. A file that cannot be opened leaves standard error alone in use (openError() says why).
class StderrFileLog : public Log {
  public:
    // A file already past kRotateBytes is first moved aside to "<file>.1" (replacing an older
    // one), so the log never grows without bound on a player's device.
    static constexpr std::uintmax_t kRotateBytes = 1024 * 1024;

    explicit StderrFileLog(const std::filesystem::path& file);
    ~StderrFileLog() override;
    StderrFileLog(const StderrFileLog&) = delete;
    StderrFileLog& operator=(const StderrFileLog&) = delete;

    // Line breaks and other control characters inside `line` are spelled out ("\n", "\x1b"),
    // so one call is always one line and no text can drive the terminal.
    void Write(std::string_view line) override;

    const std::string& openError() const { return openError_; }

  private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::string openError_;
};

}  // namespace platform
