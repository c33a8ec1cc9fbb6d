/*
 * Holds escaped log lines in memory and touches the file only in the destructor, so nothing is on
 * disk until the log is destroyed.
 */
#include "RecentLog.h"

#include <fstream>

#include "platform/log/LogText.h"

namespace sim {

RecentLog::RecentLog(std::filesystem::path file) : file_(std::move(file)) {}

RecentLog::~RecentLog() {
    std::ofstream out(file_, std::ios::trunc);
    if (dropped_ > 0) {
        out << "(" << dropped_ << " earlier lines left out)\n";
    }
    for (const std::string& line : lines_) {
        out << line << '\n';
    }
}

void RecentLog::Write(std::string_view line) {
    // Making room before the push keeps the queue within kKeptLines.
    if (lines_.size() == kKeptLines) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back(platform::EscapedForLog(line));
}

}  // namespace sim
