#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace platform {

// Keeps every line in memory for a test to inspect; safe to write from any thread.
class CapturedLog : public Log {
  public:
    void Write(std::string_view line) override;

    std::vector<std::string> lines() const;          // a copy, in the order written
    bool contains(std::string_view fragment) const;  // true when any line holds `fragment`
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace platform
