#pragma once

#include <string>
#include <string_view>

namespace platform {

// Tracing only: nothing in the game reads what is written here.
class Log {
  public:
    virtual ~Log() = default;
    virtual void Write(std::string_view line) = 0;
};

}  // namespace platform
