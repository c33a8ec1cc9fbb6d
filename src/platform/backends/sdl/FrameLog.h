#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// One line per frame for measuring the front end:
// "frame_number frame_ms busy_ms drawn_pixels copied_pixels", where frame_ms is the real time
// since the previous frame began, busy_ms the part of it spent working (the rest is the pacer's
// sleep), drawn_pixels the pixels the scene's pictures wrote and copied_pixels those of the
// finished picture copied to the screen. Lines starting with '#' are notes. Each line is in the
// file as soon as its frame ends.
class FrameLog {
  public:
    // nullptr, with `error` naming the file, when it cannot be written.
    static std::unique_ptr<FrameLog> Open(const std::filesystem::path& file, std::string& error);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void Frame(unsigned long long number, double frameMs, double busyMs, long long drawnPixels,
               long long copiedPixels);
    void Note(std::string_view text);
    // Writes out what is buffered and closes the file; false, with `error` naming the file and
    // the cause, when any line could not be written (a full disk, /dev/full). Once closed, further
    // lines are dropped.
    bool Close(std::string& error);

  private:
    FrameLog(std::FILE* file, std::filesystem::path path) : file_(file), path_(std::move(path)) {}
    void Check(bool ok);
    std::FILE* file_;
    std::filesystem::path path_;
    int failure_ = 0;  // errno of the first write that failed
    bool closed_ = false;
};

}  // namespace platform
