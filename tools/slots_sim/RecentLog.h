#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log/Log.h"

namespace sim {

// The game's log during a long simulated run: millions of spins would make gigabytes of lines,
// and printing them would bury the progress bar. It keeps the most recent lines and writes
// them, with the number of lines left out, to a file in the job's data folder at the end.
class RecentLog : public platform::Log {
  public:
    static constexpr std::size_t kKeptLines = 2000;

    explicit RecentLog(std::filesystem::path file);
    ~RecentLog() override;
    RecentLog(const RecentLog&) = delete;
    RecentLog& operator=(const RecentLog&) = delete;

    void Write(std::string_view line) override;
    // The last line written, for the one-line message when play stops.
    std::string lastLine() const { return lines_.empty() ? std::string() : lines_.back(); }

  private:
    std::filesystem::path file_;
    std::deque<std::string> lines_;
    std::size_t dropped_ = 0;
};

}  // namespace sim
