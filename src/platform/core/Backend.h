#pragma once

#include "platform/core/AudioDevice.h"
#include "platform/core/Camera.h"
#include "platform/core/Input.h"

namespace platform {

class Engine;

// What the engine needs from a front end. The SDL and headless backends are twins behind it.
class Backend {
  public:
    virtual ~Backend() = default;
    // Fills this frame's input (called first thing in every frame).
    virtual void PollInput(Input& input) = 0;
    // Seconds of the frame about to run.
    virtual float FrameDeltaSeconds() = 0;
    virtual void ScreenSize(int& widthPixels, int& heightPixels) const = 0;
    // What of the screen a notch or rounded corner may hide, in screen pixels; none by default.
    virtual ScreenInsets SafeInsets() const { return {}; }
    // The smallest touch target a finger hits reliably on this screen, in screen pixels: a
    // smaller collider takes touches within a box of this size around its centre. 0: none (a
    // mouse hits what it points at).
    virtual float MinimumTouchPixels() const { return 0.0f; }
    virtual AudioDevice& audio() = 0;
    // Draws the frame (last thing in every frame).
    virtual void Render(Engine& engine) = 0;
    // Paces the loop to the target frame rate, where the backend keeps real time.
    virtual void EndFrame(int targetFrameRate) = 0;
};

}  // namespace platform
