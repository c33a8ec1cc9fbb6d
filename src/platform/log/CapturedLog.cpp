/*
 * Stores each line under one mutex and answers queries under the same one, so a reader sees whole
 * lines only.
 */
#include "platform/log/CapturedLog.h"

#include <algorithm>

namespace platform {

void CapturedLog::Write(std::string_view line) {
    const std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

std::vector<std::string> CapturedLog::lines() const {
    const std::lock_guard lock(mutex_);
    // The copy is made before the lock is released, so later writes cannot disturb the caller.
    return lines_;
}

bool CapturedLog::contains(std::string_view fragment) const {
    const std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

void CapturedLog::Clear() {
    const std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace platform
