/*
 * Turns a recording into bytes and puts them into files. The Put helpers append single fields to a
 * string, the Encode functions lay out the start, a frame and the end with them, and the class
 * sends the result to every file it has open. A frame is encoded against the one before it, so
 * frames make sense only in order and from the first. Live writing and the static Encode share
 * these functions and the same assumed first predecessor.
 */
#include "platform/replay/RecordingWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include "platform/replay/BitCopy.h"

#include "platform/log/Log.h"
#include "platform/replay/RecordingFormat.h"

namespace platform {
namespace {

namespace format = recording_format;

// Appends the bytes lowest first, whatever the machine's own byte order: a 16-bit 0x0102 becomes
// 02 01, and an int32 of -1 four FF bytes. The width comes from T, so callers cast to a
// fixed-width type to pin the layout down.
template <class T>
void Put(std::string& out, T value) {
    using Unsigned = std::make_unsigned_t<T>;
    const auto bits = static_cast<Unsigned>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
}
void PutFloat(std::string& out, float value) {
    Put(out, BitCopy<std::uint32_t>(value));
}
void PutText(std::string& out, const std::string& text) {
    Put(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// The order and widths of these calls are the layout itself: no field carries a name or tag, so
// moving or resizing one shifts everything after it.
std::string EncodeStart(const RecordingStart& s) {
    std::string out(format::kMagic);
    Put(out, format::kVersion);
    PutText(out, s.gameVersion);
    Put(out, s.seed);
    Put(out, static_cast<std::uint8_t>(s.driver));
    Put(out, s.autoSpins);
    Put(out, static_cast<std::int32_t>(s.autoLines));
    Put(out, static_cast<std::int32_t>(s.autoBet));
    Put(out, static_cast<std::int32_t>(s.autoTheme));
    Put(out, static_cast<std::int32_t>(s.autoDoubleUpEvery));
    PutText(out, s.startScene);
    Put(out, static_cast<std::int32_t>(s.startTheme));
    Put(out, static_cast<std::uint8_t>(s.advertNetwork ? 1 : 0));
    Put(out, static_cast<std::int32_t>(s.screenWidth));
    Put(out, static_cast<std::int32_t>(s.screenHeight));
    Put(out, static_cast<std::uint32_t>(s.settings.size()));
    for (const auto& [key, value] : s.settings) {
        PutText(out, key);
        PutText(out, value);
    }
    // The store's length takes eight bytes where PutText would write four, so it is put out by
    // hand.
    Put(out, static_cast<std::uint64_t>(s.store.size()));
    out += s.store;
    return out;
}

// Only the first kMaxClockReads readings go out, and the count in front is that of the readings
// kept, so the fields that follow still line up.
void PutClockReads(std::string& out, const std::vector<std::int64_t>& reads) {
    const std::size_t count = std::min<std::size_t>(reads.size(), format::kMaxClockReads);
    Put(out, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        Put(out, reads[i]);
    }
}

// What follows the kind byte depends on the kind: an answer adds one byte, a failure its text, a
// reward its text and the exact bits of its amount, and other kinds nothing.
void PutAdverts(std::string& out, const std::vector<AdvertNote>& notes) {
    const std::size_t count = std::min<std::size_t>(notes.size(), format::kMaxAdvertNotes);
    Put(out, static_cast<std::uint16_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const AdvertNote& note = notes[i];
        Put(out, static_cast<std::uint8_t>(note.kind));
        if (AdvertNote::IsAnswer(note.kind)) {
            Put(out, static_cast<std::uint8_t>(note.answer ? 1 : 0));
        } else if (note.kind == AdvertNote::Kind::FailedToLoad) {
            PutText(out, note.text.substr(0, format::kMaxTextBytes));
        } else if (note.kind == AdvertNote::Kind::Rewarded) {
            PutText(out, note.text.substr(0, format::kMaxTextBytes));
            Put(out, BitCopy<std::uint64_t>(note.amount));
        }
    }
}

// A frame's fields, the ones that stay as they were left out.
void EncodeFrame(std::string& out, const RecordedFrame& f, const RecordedFrame& previous) {
    std::uint16_t flags = 0;
    const Input& in = f.input;
    // Compared by bits, so a replay gets the exact value: 0.0 and -0.0 count as different, and a
    // NaN repeated bit for bit as unchanged.
    if (BitCopy<std::uint32_t>(f.deltaSeconds) != BitCopy<std::uint32_t>(previous.deltaSeconds)) {
        flags |= format::kDelta;
    }
    if (f.screenWidth != previous.screenWidth || f.screenHeight != previous.screenHeight) {
        flags |= format::kSize;
    }
    // These belong to one frame and are not compared with the previous one. Back and quit have no
    // data beyond their flag.
    flags |= in.touchReleased ? format::kTouch : 0;
    flags |= in.backKeyDown ? format::kBack : 0;
    flags |= in.quitRequested ? format::kQuit : 0;
    flags |= in.pause ? format::kPause : 0;
    flags |= in.keysDown != 0 ? format::kKeys : 0;
    const auto& before = previous.input.pointer;
    // A pointer that appears or goes away counts as moved. The presence test comes first, so the
    // coordinates are compared only when both frames have a pointer and `before` can be
    // dereferenced.
    const bool pointerMoved =
        in.pointer.has_value() != before.has_value() ||
        (in.pointer && (in.pointer->x != before->x || in.pointer->y != before->y));
    flags |= pointerMoved ? format::kPointer : 0;
    flags |= f.clockReads.empty() ? 0 : format::kClock;
    flags |= f.stateHash ? format::kHash : 0;
    flags |= f.adverts.empty() ? 0 : format::kAdverts;

    Put(out, format::kFrameTag);
    Put(out, flags);
    if (flags & format::kDelta) {
        PutFloat(out, f.deltaSeconds);
    }
    if (flags & format::kSize) {
        Put(out, static_cast<std::int32_t>(f.screenWidth));
        Put(out, static_cast<std::int32_t>(f.screenHeight));
    }
    if (in.touchReleased) {
        PutFloat(out, in.touchReleased->x);
        PutFloat(out, in.touchReleased->y);
    }
    if (in.pause) {
        Put(out, static_cast<std::uint8_t>(*in.pause ? 1 : 0));
    }
    if (in.keysDown != 0) {
        Put(out, static_cast<std::uint8_t>(in.keysDown));
    }
    if (pointerMoved) {
        Put(out, static_cast<std::uint8_t>(in.pointer ? 1 : 0));
        if (in.pointer) {
            PutFloat(out, in.pointer->x);
            PutFloat(out, in.pointer->y);
        }
    }
    if (!f.clockReads.empty()) {
        PutClockReads(out, f.clockReads);
    }
    if (f.stateHash) {
        Put(out, *f.stateHash);
    }
    if (!f.adverts.empty()) {
        PutAdverts(out, f.adverts);
    }
}

void EncodeEnd(std::string& out, const RecordingEnd& end) {
    Put(out, format::kEndTag);
    Put(out, end.frames);
    Put(out, end.balance);
    Put(out, end.ledgerEntries);
    Put(out, end.ledgerDigest);
    PutClockReads(out, end.clockReads);
    PutAdverts(out, end.adverts);
}

// The frame that the first real one is encoded against, built only from the start data and
// kFirstDelta. With a start screen of 1280x720, a first frame of that size writes no size, and one
// of 1920x1080 does.
RecordedFrame FirstPredecessor(const RecordingStart& start) {
    RecordedFrame previous;
    previous.deltaSeconds = format::kFirstDelta;
    previous.screenWidth = start.screenWidth;
    previous.screenHeight = start.screenHeight;
    return previous;
}

}  // namespace

RecordingWriter::RecordingWriter(Log& log, const RecordingStart& start)
    : log_(log), header_(EncodeStart(start)), previous_(FirstPredecessor(start)) {}

RecordingWriter::~RecordingWriter() {
    Close();
}

// A new file gets the header but no frames already written, and later frames may leave out fields
// that stayed as they were in those. Files must therefore be added before the first WriteFrame
// that has a file to write to.
bool RecordingWriter::AddFile(const std::filesystem::path& file, std::string& error) {
    std::FILE* handle = std::fopen(file.c_str(), "wb");
    if (handle == nullptr) {
        error = "cannot write the recording '" + file.string() +
                "': " + std::generic_category().message(errno);
        return false;
    }
    // Flushing pushes the header out of the stdio buffer, so a full disk can show up here and not
    // only some frames later.
    if (std::fwrite(header_.data(), 1, header_.size(), handle) != header_.size() ||
        std::fflush(handle) != 0) {
        error = "cannot write the recording '" + file.string() +
                "': " + std::generic_category().message(errno) + " (is the disk full?)";
        std::fclose(handle);
        return false;
    }
    files_.push_back({handle, file.string()});
    return true;
}

void RecordingWriter::Append(const std::string& bytes) {
    for (auto it = files_.begin(); it != files_.end();) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), it->handle) != bytes.size()) {
            log_.Write("recording: cannot write '" + it->name + "' any more (" +
                       std::generic_category().message(errno) +
                       "); it ends here and the game goes on");
            std::fclose(it->handle);
            it = files_.erase(it);
        } else {
            ++it;
        }
    }
}

void RecordingWriter::WriteFrame(const RecordedFrame& frame) {
    // With no file open, previous_ and frames_ stay untouched, so a file added afterwards still
    // starts from the first predecessor.
    if (files_.empty()) {
        return;
    }
    buffer_.clear();
    EncodeFrame(buffer_, frame, previous_);
    previous_ = frame;
    Append(buffer_);
    if (++frames_ % kFlushEvery == 0) {
        for (const File& file : files_) {
            std::fflush(file.handle);
        }
    }
}

void RecordingWriter::WriteEnd(const RecordingEnd& end) {
    buffer_.clear();
    EncodeEnd(buffer_, end);
    Append(buffer_);
}

// fclose writes out what is still buffered, so its result can be the first sign of a failed write.
// Clearing the list makes a second call, such as the destructor's, do nothing.
void RecordingWriter::Close() {
    for (const File& file : files_) {
        if (std::fclose(file.handle) != 0) {
            log_.Write("recording: '" + file.name + "' was not written to its end (" +
                       std::generic_category().message(errno) + ")");
        }
    }
    files_.clear();
}

std::string RecordingWriter::Encode(const Recording& recording) {
    std::string out = EncodeStart(recording.start);
    RecordedFrame previous = FirstPredecessor(recording.start);
    for (const RecordedFrame& frame : recording.frames) {
        EncodeFrame(out, frame, previous);
        previous = frame;
    }
    if (recording.end) {
        EncodeEnd(out, *recording.end);
    }
    return out;
}

bool RecordingWriter::Save(const Recording& recording, const std::filesystem::path& file,
                           std::string& error) {
    const std::string bytes = Encode(recording);
    std::FILE* handle = std::fopen(file.c_str(), "wb");
    const bool ok =
        handle != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), handle) == bytes.size();
    // The file is closed even after a short write, and a failed close counts as a failed save
    // because buffered bytes may be lost in it.
    if (handle != nullptr && std::fclose(handle) != 0) {
        error = "cannot write the recording '" + file.string() + "'";
        return false;
    }
    if (!ok) {
        error = "cannot write the recording '" + file.string() +
                "': " + std::generic_category().message(errno);
    }
    return ok;
}

}  // namespace platform
