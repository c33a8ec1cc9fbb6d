/*
 * Forwards each call to the real backend first and then notes the outcome, so the recorder gets
 * the values the engine gets; FrameDeltaSeconds begins a recorded frame and EndFrame closes it.
 */
#include "platform/replay/RecordingBackend.h"

#include "platform/replay/SessionRecorder.h"

namespace platform {

void RecordingBackend::PollInput(Input& input) {
    real_.PollInput(input);
    recorder_.NoteInput(input);
}

float RecordingBackend::FrameDeltaSeconds() {
    const float seconds = real_.FrameDeltaSeconds();
    recorder_.BeginFrame(seconds);
    return seconds;
}

void RecordingBackend::ScreenSize(int& widthPixels, int& heightPixels) const {
    real_.ScreenSize(widthPixels, heightPixels);
    recorder_.NoteScreen(widthPixels, heightPixels);
}

void RecordingBackend::EndFrame(int targetFrameRate) {
    real_.EndFrame(targetFrameRate);
    recorder_.EndFrame();
}

}  // namespace platform
