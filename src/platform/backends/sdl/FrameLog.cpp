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
    std::fputs("# frame frame_ms busy_ms\n", f);
    return std::unique_ptr<FrameLog>(new FrameLog(f));
}

FrameLog::~FrameLog() {
    std::fclose(file_);
}

void FrameLog::Frame(unsigned long long number, double frameMs, double busyMs) {
    std::fprintf(file_, "%llu %.3f %.3f\n", number, frameMs, busyMs);
}

void FrameLog::Note(std::string_view text) {
    std::fprintf(file_, "# %.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(file_);
}

}  // namespace platform
