#pragma once

#include <deque>
#include <optional>

#include "platform/backends/headless/HeadlessAudio.h"
#include "platform/core/Backend.h"

namespace platform {

// No window: a fixed frame time (1/60 s unless a test sets another), input injected by the
// caller, nothing drawn, silent audio that keeps time.
class HeadlessBackend : public Backend {
  public:
    float frameTime = 1.0f / 60.0f;
    int screenWidth = 1280;
    ScreenInsets safeInsets;  // a notched phone's, for tests of placement
    float minimumTouchPixels = 0.0f;
    int screenHeight = 720;

    // Each injected event is delivered in the next frame.
    void InjectTouch(Vector2 screenPoint);
    void InjectBack();
    void InjectPause(bool paused);
    void InjectQuit();
    void InjectKey(Key key);
    // Where the mouse rests from the next frame on; none: off the screen.
    void SetPointer(std::optional<Vector2> screenPoint) { pointer_ = screenPoint; }

    void PollInput(Input& input) override;
    float FrameDeltaSeconds() override { return frameTime; }
    void ScreenSize(int& widthPixels, int& heightPixels) const override;
    ScreenInsets SafeInsets() const override { return safeInsets; }
    float MinimumTouchPixels() const override { return minimumTouchPixels; }
    AudioDevice& audio() override { return audio_; }
    HeadlessAudio& headlessAudio() { return audio_; }
    void Render(Engine&) override {}
    void EndFrame(int) override {}

  private:
    Input pending_;
    std::optional<Vector2> pointer_;
    HeadlessAudio audio_;
};

}  // namespace platform
