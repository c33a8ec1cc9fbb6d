/*
 * Collects notes into frame_ and passes it to the writer at EndFrame. Clock and advert notes are
 * accepted outside a frame too and wait there for the next frame or for Finish.
 */
#include "platform/replay/SessionRecorder.h"

#include <utility>

#include "platform/replay/RecordingWriter.h"

namespace platform {

SessionRecorder::SessionRecorder(RecordingWriter& writer, StateHash hash)
    : writer_(writer), hash_(std::move(hash)) {}

// The index counts from 0, so without input the first hashed frames are 59 and 119.
bool SessionRecorder::HashedFrame(unsigned long long frameIndex, const Input& input) {
    const bool hadInput = input.touchReleased || input.backKeyDown || input.quitRequested ||
                          input.pause || input.keysDown != 0;
    return hadInput || (frameIndex + 1) % kHashEvery == 0;
}

void SessionRecorder::BeginFrame(float deltaSeconds) {
    frame_.deltaSeconds = deltaSeconds;
    inFrame_ = true;
    screenNoted_ = false;
}

void SessionRecorder::NoteScreen(int widthPixels, int heightPixels) {
    // The engine asks first thing in the frame; later questions see the same screen.
    if (inFrame_ && !screenNoted_) {
        frame_.screenWidth = widthPixels;
        frame_.screenHeight = heightPixels;
        screenNoted_ = true;
    }
}

void SessionRecorder::NoteInput(const Input& input) {
    frame_.input = input;
}

void SessionRecorder::NoteClockRead(std::int64_t utcTicks) {
    frame_.clockReads.push_back(utcTicks);
}

void SessionRecorder::NoteAdvert(AdvertNote note) {
    frame_.adverts.push_back(std::move(note));
}

void SessionRecorder::EndFrame() {
    if (!inFrame_) {
        return;
    }
    if (HashedFrame(frames_, frame_.input) && hash_) {
        frame_.stateHash = hash_();
    }
    writer_.WriteFrame(frame_);
    ++frames_;
    // Only what belongs to a single frame is emptied. The screen size stays, so a frame in which
    // nobody asks for it repeats the last one.
    frame_.input = Input{};
    frame_.clockReads.clear();
    frame_.adverts.clear();
    frame_.stateHash.reset();
    inFrame_ = false;
}

void SessionRecorder::Finish(const RecordingEnd& end) {
    RecordingEnd closing = end;
    // The caller's frame count and notes are replaced by the recorder's own: what came in since
    // the last EndFrame goes into the end.
    closing.frames = frames_;
    closing.clockReads = std::move(frame_.clockReads);
    closing.adverts = std::move(frame_.adverts);
    writer_.WriteEnd(closing);
    writer_.Close();
}

}  // namespace platform
