/*
 * Writes frame measurements and notes as lines of text, flushing after each. Results of the writes
 * pass through Check, which keeps the first failure, so callers need not test each line and learn
 * of trouble from Close.
 */
#include "platform/backends/sdl/FrameLog.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::unique_ptr<FrameLog> FrameLog::Open(const std::filesystem::path& file, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "w");
    if (f == nullptr) {
        error = "cannot write the frame log '" + file.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    auto log = std::unique_ptr<FrameLog>(new FrameLog(f, file));
    log->Check(std::fputs("# frame frame_ms busy_ms drawn_pixels copied_pixels\n", f) >= 0);
    return log;
}

// Closes the file if the owner has not; a failure goes unreported here, so call Close first to
// learn of it.
FrameLog::~FrameLog() {
    std::string ignored;
    Close(ignored);
}

void FrameLog::Check(bool ok) {
    if (!ok && failure_ == 0) {
        // EIO stands in when errno is unset, since a zero would read as success.
        failure_ = errno != 0 ? errno : EIO;
    }
}

void FrameLog::Frame(unsigned long long number, double frameMs, double busyMs,
                     long long drawnPixels, long long copiedPixels) {
    if (!closed_) {
        Check(std::fprintf(file_, "%llu %.3f %.3f %lld %lld\n", number, frameMs, busyMs,
                           drawnPixels, copiedPixels) >= 0);
        // Test scripts follow the frame count while the game runs; one short write a frame
        // costs microseconds against a frame of 16 ms.
        Check(std::fflush(file_) == 0);
    }
}

void FrameLog::Note(std::string_view text) {
    if (!closed_) {
        // The explicit length is needed because a string_view need not end in a null.
        Check(std::fprintf(file_, "# %.*s\n", static_cast<int>(text.size()), text.data()) >= 0);
        Check(std::fflush(file_) == 0);
    }
}

bool FrameLog::Close(std::string& error) {
    if (!closed_) {
        // Set before closing so that a second call skips the closed handle yet still reports the
        // kept failure.
        closed_ = true;
        Check(std::fflush(file_) == 0);
        Check(std::fclose(file_) == 0);
    }
    if (failure_ != 0) {
        error = "cannot write the frame log '" + path_.string() + "': " + std::strerror(failure_);
        return false;
    }
    return true;
}

}  // namespace platform
