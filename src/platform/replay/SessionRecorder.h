#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/replay/Recording.h"

namespace platform {

class RecordingWriter;

// Gathers what one frame brought in from the outside (the frame time, the screen, the input,
// every reading of the clock) and hands each whole frame to the writer when it ends, with the
// game's state hash after every `kHashEvery`-th frame and after every frame that had input.
// Clock readings between two frames (a scene built before the first) belong to the next one.
class SessionRecorder {
  public:
    static constexpr unsigned long long kHashEvery = 60;
    using StateHash = std::function<std::uint64_t()>;

    SessionRecorder(RecordingWriter& writer, StateHash hash);
    void SetStateHash(StateHash hash) { hash_ = std::move(hash); }

    void BeginFrame(float deltaSeconds);
    void NoteScreen(int widthPixels, int heightPixels);
    void NoteInput(const Input& input);
    void NoteClockRead(std::int64_t utcTicks);
    void NoteAdvert(AdvertNote note);
    void EndFrame();
    // Closes the recording with the saved state at its end.
    void Finish(const RecordingEnd& end);

    unsigned long long frames() const { return frames_; }
    bool inFrame() const { return inFrame_; }

    // Whether a frame carries the state hash: the rule the replay checks it by, too.
    static bool HashedFrame(unsigned long long frameIndex, const Input& input);

  private:
    RecordingWriter& writer_;
    StateHash hash_;
    RecordedFrame frame_;
    bool inFrame_ = false;
    bool screenNoted_ = false;
    unsigned long long frames_ = 0;
};

}  // namespace platform
