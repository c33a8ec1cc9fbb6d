#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// One line per frame for measuring the front end: "frame_number frame_ms busy_ms", where
// frame_ms is the real time since the previous frame began and busy_ms the part of it spent
// working (the rest is the pacer's sleep). Lines starting with '#' are notes.
class FrameLog {
  public:
    // nullptr, with `error` naming the file, when it cannot be written.
    static std::unique_ptr<FrameLog> Open(const std::filesystem::path& file, std::string& error);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void Frame(unsigned long long number, double frameMs, double busyMs);
    void Note(std::string_view text);

  private:
    explicit FrameLog(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};

}  // namespace platform
