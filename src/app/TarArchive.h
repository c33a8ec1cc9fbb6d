#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace app {

// A plain POSIX (ustar) tar archive built in memory: files only, with the names given (short
// fixed names of our own, 99 characters at most), mode 0644 and one modification time.
class TarArchive {
  public:
    explicit TarArchive(std::int64_t modifiedUnixSeconds) : modified_(modifiedUnixSeconds) {}

    // false when the name does not fit a ustar header.
    bool Add(std::string_view name, std::string_view contents);
    // The archive with its closing blocks.
    std::string Finish() const;

  private:
    std::int64_t modified_;
    std::string bytes_;
};

}  // namespace app
