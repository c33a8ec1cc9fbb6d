#pragma once

#include "platform/core/Backend.h"

namespace platform {

class SessionRecorder;

// A front end that is another one, recorded: every frame's time, screen and input pass through
// unchanged on their way to the engine and are noted for the recording.
class RecordingBackend : public Backend {
  public:
    RecordingBackend(Backend& real, SessionRecorder& recorder) : real_(real), recorder_(recorder) {}

    void PollInput(Input& input) override;
    float FrameDeltaSeconds() override;
    void ScreenSize(int& widthPixels, int& heightPixels) const override;
    AudioDevice& audio() override { return real_.audio(); }
    void Render(Engine& engine) override { real_.Render(engine); }
    void EndFrame(int targetFrameRate) override;

  private:
    Backend& real_;
    SessionRecorder& recorder_;
};

}  // namespace platform
