/*
 * Turns the bytes of a recording into a Recording, checking values before they are accepted. Read
 * loads the whole file and passes it to Parse, which checks the magic and version, lets ReadStart
 * take the opening, and then reads tagged records until an end record or the last byte. One cursor
 * is shared by all the readers, so fields must be taken in exactly the order the format lays them
 * down. Inside frames and the end record a failure has two forms: `cut` or an empty `why` keeps
 * the frames already read, while a filled `why` refuses the whole recording.
 */
#include "platform/replay/RecordingReader.h"

#include <cmath>
#include <fstream>
#include <system_error>
#include "platform/replay/BitCopy.h"

#include "platform/clock/DateTime.h"
#include "platform/replay/RecordingFormat.h"

namespace platform {
namespace {

namespace format = recording_format;

// A cursor over the file's bytes that refuses to read past their end.
class Bytes {
  public:
    // Holds a view, not a copy: the caller's bytes must stay alive as long as the cursor.
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }

    template <class T>
    bool Get(T& value) {
        // offset_ never passes the size, so the subtraction cannot wrap. On failure neither the
        // cursor nor `value` changes.
        if (bytes_.size() - offset_ < sizeof(T)) {
            return false;
        }
        // Built byte by byte, lowest first, so the result does not depend on the machine's byte
        // order: the bytes 2C 01 read as a u16 give 0x2C + 0x01 * 256 = 300. The bits are gathered
        // in an unsigned type, and each byte goes through unsigned char, because a negative char
        // would spread its sign over the higher bits.
        std::make_unsigned_t<T> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits |= static_cast<std::make_unsigned_t<T>>(
                        static_cast<unsigned char>(bytes_[offset_ + i]))
                    << (8 * i);
        }
        offset_ += sizeof(T);
        value = static_cast<T>(bits);
        return true;
    }
    bool GetFloat(float& value) {
        std::uint32_t bits = 0;
        if (!Get(bits)) {
            return false;
        }
        value = BitCopy<float>(bits);
        return true;
    }
    bool GetBytes(std::uint64_t count, std::string& out) {
        // The claimed count is held against what is left before anything is copied, so a huge
        // count fails without a huge allocation.
        if (bytes_.size() - offset_ < count) {
            return false;
        }
        out.assign(bytes_.substr(offset_, count));
        offset_ += count;
        return true;
    }
    bool GetText(std::string& out) {
        std::uint32_t size = 0;
        // The order matters: the length is read, then bounded, then used. A length of 0 succeeds
        // and gives an empty text.
        return Get(size) && size <= format::kMaxTextBytes && GetBytes(size, out);
    }

  private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

bool ScreenSide(std::int32_t side) {
    return side >= 1 && side <= format::kMaxScreenSide;
}
// Negative points pass, so (-5, 20) is accepted; NaN, infinity and anything more than a million
// from zero on either axis are not.
bool ScreenPoint(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && std::abs(x) <= format::kMaxScreenPoint &&
           std::abs(y) <= format::kMaxScreenPoint;
}

bool ReadStart(Bytes& in, RecordingStart& s, std::string& why) {
    // Values whose type in RecordingStart is not the one in the file are read into these first and
    // copied over after their checks. A failure can leave `s` half filled, which does no harm as
    // Parse then drops the recording.
    std::uint8_t driver = 0;
    std::int32_t lines = 0;
    std::int32_t bet = 0;
    std::int32_t theme = 0;
    std::int32_t doubleUpEvery = 0;
    std::int32_t startTheme = 0;
    std::uint8_t adverts = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint32_t settings = 0;
    // The || chain reads from left to right and stops at the first failure, so its order is the
    // file's order and must not be rearranged.
    if (!in.GetText(s.gameVersion) || !in.Get(s.seed) || !in.Get(driver) || !in.Get(s.autoSpins) ||
        !in.Get(lines) || !in.Get(bet) || !in.Get(theme) || !in.Get(doubleUpEvery) ||
        !in.GetText(s.startScene) || !in.Get(startTheme) || !in.Get(adverts) || !in.Get(width) ||
        !in.Get(height) || !in.Get(settings)) {
        why = "its opening is cut short or holds a text of absurd length";
        return false;
    }
    // Checked before the cast below, so that `driver` holds one of the two named values: 0 and 1
    // pass, 2 is refused.
    if (driver > static_cast<std::uint8_t>(SessionDriver::AutomaticPlay)) {
        why = "it names an unknown way of playing (" + std::to_string(driver) + ")";
        return false;
    }
    if (adverts > 1) {
        why = "it neither has an advert network nor has none";
        return false;
    }
    s.advertNetwork = adverts == 1;
    if (!ScreenSide(width) || !ScreenSide(height)) {
        why = "its screen size " + std::to_string(width) + "x" + std::to_string(height) +
              " is impossible";
        return false;
    }
    if (s.autoSpins < 0 || lines < 0 || bet < 0 || theme < 0 || doubleUpEvery < 0 ||
        startTheme < 0) {
        why = "its automatic-play options are negative";
        return false;
    }
    // Bounds the loop below before it starts to collect settings.
    if (settings > format::kMaxSettings) {
        why = "it claims " + std::to_string(settings) + " settings";
        return false;
    }
    s.driver = static_cast<SessionDriver>(driver);
    s.autoLines = lines;
    s.autoBet = bet;
    s.autoTheme = theme;
    s.autoDoubleUpEvery = doubleUpEvery;
    s.startTheme = startTheme;
    s.screenWidth = width;
    s.screenHeight = height;
    for (std::uint32_t i = 0; i < settings; ++i) {
        std::string key;
        std::string value;
        if (!in.GetText(key) || !in.GetText(value)) {
            why = "its settings are cut short";
            return false;
        }
        s.settings.emplace_back(std::move(key), std::move(value));
    }
    std::uint64_t storeSize = 0;
    // The size is bounded before the store's bytes are taken; a size of 0 is valid and leaves the
    // store empty.
    if (!in.Get(storeSize) || storeSize > format::kMaxStoreBytes ||
        !in.GetBytes(storeSize, s.store)) {
        why = "its copy of the saved game is cut short";
        return false;
    }
    return true;
}

// A count and that many clock readings; `mayBeNone`: a count of 0 is allowed.
bool ReadClockReads(Bytes& in, std::vector<std::int64_t>& reads, bool mayBeNone, std::string& why,
                    bool& cut) {
    std::uint16_t count = 0;
    if (!in.Get(count)) {
        cut = true;
        return false;
    }
    // A frame passes false for `mayBeNone`, since its flag has already promised readings and a
    // count of 0 would contradict it. The end record has no flags, so there 0 is the way to say
    // none.
    if ((count == 0 && !mayBeNone) || count > format::kMaxClockReads) {
        why = "its clock readings are miscounted";
        return false;
    }
    // The count has passed its bound, so this makes room for at most 4096 readings.
    reads.resize(count);
    for (std::int64_t& ticks : reads) {
        if (!in.Get(ticks)) {
            cut = true;
            return false;
        }
        if (ticks < 0 || ticks > DateTime::kMaxTicks) {
            why = "its clock reading is no instant";
            return false;
        }
    }
    return true;
}

// A count and that many notes of the advert network.
bool ReadAdverts(Bytes& in, std::vector<AdvertNote>& notes, bool mayBeNone, std::string& why,
                 bool& cut) {
    // Marks the failure as missing bytes and returns false, leaving `why` empty so that the caller
    // can tell it from damage.
    auto ranOut = [&] {
        cut = true;
        return false;
    };
    std::uint16_t count = 0;
    if (!in.Get(count)) {
        return ranOut();
    }
    if ((count == 0 && !mayBeNone) || count > format::kMaxAdvertNotes) {
        why = "its advert notes are miscounted";
        return false;
    }
    // New notes start with their defaults, so parts that a kind does not carry stay false, empty
    // or 0.
    notes.resize(count);
    for (AdvertNote& note : notes) {
        std::uint8_t kind = 0;
        if (!in.Get(kind)) {
            return ranOut();
        }
        // Kinds run from 1 to kLastKind, so 0 and 11 are both refused before the cast.
        if (kind == 0 || kind > AdvertNote::kLastKind) {
            why = "it has an advert note of an unknown kind";
            return false;
        }
        note.kind = static_cast<AdvertNote::Kind>(kind);
        // The kind decides how many bytes follow. A yes to VideoLoaded is the two bytes 2 and 1,
        // Opening is the single byte 6, FailedToLoad adds a text, and Rewarded adds a text and an
        // f64.
        if (AdvertNote::IsAnswer(note.kind)) {
            std::uint8_t answer = 0;
            if (!in.Get(answer)) {
                return ranOut();
            }
            if (answer > 1) {
                why = "it has an advert answer that is neither yes nor no";
                return false;
            }
            note.answer = answer == 1;
        } else if (note.kind == AdvertNote::Kind::FailedToLoad ||
                   note.kind == AdvertNote::Kind::Rewarded) {
            if (!in.GetText(note.text)) {
                return ranOut();
            }
            if (note.kind == AdvertNote::Kind::Rewarded) {
                std::uint64_t bits = 0;
                if (!in.Get(bits)) {
                    return ranOut();
                }
                // The eight bytes are read as an integer, which settles their order, and then
                // reinterpreted as a double; infinity and NaN are refused.
                note.amount = BitCopy<double>(bits);
                if (!std::isfinite(note.amount)) {
                    why = "its advert reward is no number";
                    return false;
                }
            }
        }
    }
    return true;
}

// One frame after its tag; false with `why` for a frame that makes no sense. `cut` is set when
// the bytes simply ran out in the middle of it.
bool ReadFrame(Bytes& in, RecordedFrame& f, std::string& why, bool& cut) {
    std::uint16_t flags = 0;
    auto ranOut = [&] {
        cut = true;
        return false;
    };
    if (!in.Get(flags)) {
        return ranOut();
    }
    // A field with an unknown flag has an unknown length, so nothing after it could be found. The
    // known flags are bits 0 to 10, so 0x07FF passes and 0x0800 is refused.
    if ((flags & ~format::kKnownFields) != 0) {
        why = "it has fields this game does not know";
        return false;
    }
    // From here the fields are taken in the order of their flag bits. Without this flag
    // deltaSeconds keeps the value Parse copied from the frame before.
    if (flags & format::kDelta) {
        if (!in.GetFloat(f.deltaSeconds)) {
            return ranOut();
        }
        if (!std::isfinite(f.deltaSeconds) || f.deltaSeconds < 0.0f ||
            f.deltaSeconds > format::kMaxDeltaSeconds) {
            why = "its frame time is impossible";
            return false;
        }
    }
    if (flags & format::kSize) {
        std::int32_t w = 0;
        std::int32_t h = 0;
        if (!in.Get(w) || !in.Get(h)) {
            return ranOut();
        }
        if (!ScreenSide(w) || !ScreenSide(h)) {
            why = "its screen size is impossible";
            return false;
        }
        f.screenWidth = w;
        f.screenHeight = h;
    }
    Input& input = f.input;
    if (flags & format::kTouch) {
        float x = 0;
        float y = 0;
        if (!in.GetFloat(x) || !in.GetFloat(y)) {
            return ranOut();
        }
        if (!ScreenPoint(x, y)) {
            why = "its touch is off any screen";
            return false;
        }
        input.touchReleased = Vector2{x, y};
    }
    // These two have no bytes of their own: the flag is the value.
    input.backKeyDown = (flags & format::kBack) != 0;
    input.quitRequested = (flags & format::kQuit) != 0;
    if (flags & format::kPause) {
        std::uint8_t paused = 0;
        if (!in.Get(paused)) {
            return ranOut();
        }
        if (paused > 1) {
            why = "its pause is neither on nor off";
            return false;
        }
        // Three outcomes: no flag leaves `pause` untouched, 1 sets it to true, and 0 sets it to
        // false, which is a coming back and not the same as no change.
        input.pause = paused == 1;
    }
    if (flags & format::kKeys) {
        std::uint8_t keys = 0;
        if (!in.Get(keys)) {
            return ranOut();
        }
        input.keysDown = keys;
    }
    if (flags & format::kPointer) {
        std::uint8_t present = 0;
        if (!in.Get(present)) {
            return ranOut();
        }
        if (present > 1) {
            why = "its mouse position is malformed";
            return false;
        }
        // Parse has already copied the last known position into the frame, so it must be cleared
        // here. No flag keeps that position, 0 means there is none now, and 1 is followed by a new
        // one.
        input.pointer.reset();
        if (present == 1) {
            float x = 0;
            float y = 0;
            if (!in.GetFloat(x) || !in.GetFloat(y)) {
                return ranOut();
            }
            if (!ScreenPoint(x, y)) {
                why = "its mouse position is off any screen";
                return false;
            }
            input.pointer = Vector2{x, y};
        }
    }
    if ((flags & format::kClock) && !ReadClockReads(in, f.clockReads, false, why, cut)) {
        return false;
    }
    if (flags & format::kHash) {
        std::uint64_t hash = 0;
        if (!in.Get(hash)) {
            return ranOut();
        }
        f.stateHash = hash;
    }
    if ((flags & format::kAdverts) && !ReadAdverts(in, f.adverts, false, why, cut)) {
        return false;
    }
    return true;
}

}  // namespace

std::optional<Recording> RecordingReader::Parse(std::string_view bytes, std::string& error) {
    Bytes in(bytes);
    std::string magic;
    if (!in.GetBytes(format::kMagic.size(), magic) || magic != format::kMagic) {
        error = "it is not a recording of this game";
        return std::nullopt;
    }
    std::uint32_t version = 0;
    if (!in.Get(version)) {
        error = "it is cut short in its opening";
        return std::nullopt;
    }
    // Checked before anything else is read, since the layout of what follows depends on it.
    if (version != format::kVersion) {
        error = "it is in recording format " + std::to_string(version) +
                "; this game reads format " + std::to_string(format::kVersion);
        return std::nullopt;
    }
    Recording recording;
    std::string why;
    if (!ReadStart(in, recording.start, why)) {
        error = "it is damaged: " + why + " (at byte " + std::to_string(in.offset()) + ")";
        return std::nullopt;
    }
    // Fields left out of a frame keep their value from the frame before.
    RecordedFrame previous;
    // Plays the part of a frame before the first, so that a first frame without kDelta or kSize
    // still has values. If frame 0 leaves out its time it gets 1/60; if frame 1 writes 0.02 and
    // frame 2 leaves it out, frame 2 gets 0.02 too.
    previous.deltaSeconds = format::kFirstDelta;
    previous.screenWidth = recording.start.screenWidth;
    previous.screenHeight = recording.start.screenHeight;
    while (!in.atEnd()) {
        // Remembers where the record starts, so an error names its tag and not the place inside it
        // where reading stopped.
        const std::size_t at = in.offset();
        std::uint8_t tag = 0;
        // Cannot fail, as the loop condition has just shown that a byte is left.
        in.Get(tag);
        // Frames are numbered from 0: with three frames already held, the damaged one is reported
        // as frame 3.
        auto damaged = [&](const std::string& what) {
            error = "it is damaged: frame " + std::to_string(recording.frames.size()) + " " + what +
                    " (at byte " + std::to_string(at) + ")";
            return std::nullopt;
        };
        if (tag == format::kEndTag) {
            RecordingEnd end;
            bool cut = false;
            if (!in.Get(end.frames) || !in.Get(end.balance) || !in.Get(end.ledgerEntries) ||
                !in.Get(end.ledgerDigest) || !ReadClockReads(in, end.clockReads, true, why, cut) ||
                !ReadAdverts(in, end.adverts, true, why, cut)) {
                // `why` is empty on the way in, because an earlier reason would have ended the
                // parse, so text here means this record made no sense. Otherwise a read failed,
                // and the recording is returned with `end` unset.
                if (!why.empty()) {
                    error =
                        "it is damaged: its end " + why + " (at byte " + std::to_string(at) + ")";
                    return std::nullopt;
                }
                break;  // cut inside the closing record: the frames before it stand
            }
            // Catches frames lost or added in the middle: an end that says 100 after 99 frames
            // were read is refused.
            if (end.frames != recording.frames.size()) {
                error = "it is damaged: it ends after " + std::to_string(end.frames) +
                        " frames but holds " + std::to_string(recording.frames.size());
                return std::nullopt;
            }
            // The end record must be the last thing in the file, so even one byte more refuses it.
            if (!in.atEnd()) {
                error = "it is damaged: there are bytes after its end (at byte " +
                        std::to_string(in.offset()) + ")";
                return std::nullopt;
            }
            recording.end = end;
            break;
        }
        if (tag != format::kFrameTag) {
            return damaged("does not start like a frame");
        }
        RecordedFrame frame;
        // Time, screen and mouse position carry over because the format writes them on change.
        // Touch, keys, pause, clock readings, adverts and hash belong to one frame and start
        // afresh.
        frame.deltaSeconds = previous.deltaSeconds;
        frame.screenWidth = previous.screenWidth;
        frame.screenHeight = previous.screenHeight;
        frame.input.pointer = previous.input.pointer;
        bool cut = false;
        if (!ReadFrame(in, frame, why, cut)) {
            if (cut) {
                // The partial frame is dropped and `end` stays unset, which tells the caller that
                // the session was cut short.
                break;  // the last frame was not written whole: the ones before it stand
            }
            return damaged(why);
        }
        // Must come before the move below, which may leave `frame` without its contents.
        previous = frame;
        recording.frames.push_back(std::move(frame));
    }
    return recording;
}

std::optional<Recording> RecordingReader::Read(const std::filesystem::path& file,
                                               std::string& error) {
    // With an error code passed in, the filesystem calls report failure through it instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "there is no recording file '" + file.string() + "'";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    // `ec` is tested first because a failed file_size returns the largest possible number. The
    // limit is twice the largest store, 2 GiB, and is applied before the buffer is allocated.
    if (ec || size > recording_format::kMaxStoreBytes * 2) {
        error = "the recording '" + file.string() + "' cannot be read" +
                (ec ? ": " + ec.message() : std::string(": it is far too large"));
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    // Also fails when the file could not be opened or gave fewer bytes than its size promised. An
    // empty file gets through and is refused by Parse for its missing magic.
    if (!stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
        error = "the recording '" + file.string() + "' cannot be read";
        return std::nullopt;
    }
    std::optional<Recording> recording = Parse(bytes, error);
    if (!recording) {
        // Parse words its errors to follow on from this, as in "'a.rec' cannot be replayed: it is
        // cut short in its opening".
        error = "'" + file.string() + "' cannot be replayed: " + error;
    }
    return recording;
}

}  // namespace platform
