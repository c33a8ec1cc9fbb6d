#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/replay/Recording.h"

namespace platform {

class Log;

// Writes a recording as it is made, to one or more files at once (the file asked for and the
// data folder's own copy). Frames are appended as they end and the files flushed every
// `kFlushEvery` frames, so a killed program leaves all but its last moments. A file that cannot
// be written any more is dropped with one log line; the game goes on.
class RecordingWriter {
  public:
    static constexpr int kFlushEvery = 60;

    RecordingWriter(Log& log, const RecordingStart& start);
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Starts writing to `file` (made anew); false, with `error` naming it, when it cannot.
    bool AddFile(const std::filesystem::path& file, std::string& error);
    bool writing() const { return !files_.empty(); }

    void WriteFrame(const RecordedFrame& frame);
    void WriteEnd(const RecordingEnd& end);
    // Flushes and closes every file; what was written stays.
    void Close();

    // The bytes of a whole recording, for tools and tests that make or edit one.
    static std::string Encode(const Recording& recording);
    static bool Save(const Recording& recording, const std::filesystem::path& file,
                     std::string& error);

  private:
    struct File {
        std::FILE* handle;
        std::string name;
    };
    void Append(const std::string& bytes);

    Log& log_;
    std::string header_;
    std::vector<File> files_;
    RecordedFrame previous_;
    std::string buffer_;
    unsigned long long frames_ = 0;
};

}  // namespace platform
