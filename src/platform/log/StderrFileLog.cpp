/*
 * Sends each line to standard error and, if the file opened, to the file with a timestamp. The
 * constructor rotates an oversized file before opening it, since the open handle would otherwise
 * follow the renamed file.
 */
#include "platform/log/StderrFileLog.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <system_error>

#include "platform/log/LogText.h"

namespace platform {
namespace {

std::string Timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(
                            now.time_since_epoch() % std::chrono::seconds(1))
                            .count();
    std::tm tm{};
    localtime_r(&seconds, &tm);
    char text[32];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    // The date and time take 19 characters, and the milliseconds are appended over the terminator,
    // as in ".007".
    std::snprintf(text + n, sizeof text - n, ".%03d", static_cast<int>(millis));
    return text;
}

}  // namespace

StderrFileLog::StderrFileLog(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A missing file sets ec, which skips the rotation, and the append mode below then creates it.
    if (!ec && size > kRotateBytes) {
        std::filesystem::path old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
    }
    file_ = std::fopen(file.c_str(), "a");
    if (file_ == nullptr) {
        openError_ = "cannot append to the log file '" + file.string() +
                     "': " + std::strerror(errno) + "; logging to standard error only";
        std::fprintf(stderr, "%s\n", openError_.c_str());
    }
}

StderrFileLog::~StderrFileLog() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

void StderrFileLog::Write(std::string_view line) {
    const std::string text = EscapedForLog(line);
    // Held across both writes, so the two outputs receive the lines in the same order.
    const std::lock_guard lock(mutex_);
    std::fprintf(stderr, "%s\n", text.c_str());
    if (file_ != nullptr) {
        std::fprintf(file_, "%s %s\n", Timestamp().c_str(), text.c_str());
        std::fflush(file_);
    }
}

}  // namespace platform
