/*
 * Feeds recorded frames to the engine and checks its state against theirs. FrameDeltaSeconds opens
 * a frame and EndFrame closes it; in between, current() gives the frame at played_ - 1, since
 * played_ already counts the one begun.
 */
#include "platform/replay/ReplayBackend.h"

#include <utility>

#include "platform/replay/RecordingFormat.h"

namespace platform {

ReplayBackend::ReplayBackend(const Recording& recording, Backend& frontEnd, StateHash hash)
    : recording_(recording), frontEnd_(frontEnd), hash_(std::move(hash)) {}

const RecordedFrame* ReplayBackend::current() const {
    if (!inFrame_ || played_ == 0 || played_ > recording_.frames.size()) {
        return nullptr;
    }
    return &recording_.frames[played_ - 1];
}

float ReplayBackend::FrameDeltaSeconds() {
    frontEnd_.FrameDeltaSeconds();  // a window keeps its pace; what it measured is not used
    ++played_;
    inFrame_ = true;
    const RecordedFrame* frame = current();
    return frame != nullptr ? frame->deltaSeconds : recording_format::kFirstDelta;
}

// Between frames and past the end the last recorded frame's size is given, and before the first
// frame the start's.
void ReplayBackend::ScreenSize(int& widthPixels, int& heightPixels) const {
    if (const RecordedFrame* frame = current()) {
        widthPixels = frame->screenWidth;
        heightPixels = frame->screenHeight;
    } else if (!recording_.frames.empty() && played_ > 0) {
        widthPixels = recording_.frames.back().screenWidth;
        heightPixels = recording_.frames.back().screenHeight;
    } else {
        widthPixels = recording_.start.screenWidth;
        heightPixels = recording_.start.screenHeight;
    }
}

void ReplayBackend::PollInput(Input& input) {
    Input viewer;
    frontEnd_.PollInput(viewer);  // the window's own events: only its close counts
    const RecordedFrame* frame = current();
    input = frame != nullptr ? frame->input : Input{};
    if (frame == nullptr) {
        input.quitRequested = true;  // no frames left
    }
    // A close in a frame that already quits, by its recorded input or for lack of frames, does not
    // count as stopping early.
    if (viewer.quitRequested && !input.quitRequested) {
        stoppedByViewer_ = true;
        input.quitRequested = true;
    }
}

void ReplayBackend::EndFrame(int targetFrameRate) {
    frontEnd_.EndFrame(targetFrameRate);
    // Must be fetched before inFrame_ is cleared, as current() gives null outside a frame.
    const RecordedFrame* frame = current();
    inFrame_ = false;
    if (frame == nullptr || !frame->stateHash || !hash_) {
        return;
    }
    const std::uint64_t replayed = hash_();
    ++compared_;
    const unsigned long long index = played_ - 1;
    if (replayed == *frame->stateHash) {
        // lastAgreed_ freezes at the first difference: if frame 59 agrees and 119 differs, the two
        // went apart after 59, even if later hashes match again.
        if (!difference_) {
            lastAgreed_ = index;
        }
        return;
    }
    if (!difference_) {
        difference_ = Difference{index, *frame->stateHash, replayed, lastAgreed_};
    }
}

}  // namespace platform
