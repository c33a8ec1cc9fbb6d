#pragma once

#include <SDL.h>

#include <optional>

#include "platform/core/Input.h"

namespace platform {

// Sizes needed to turn SDL's positions into the engine's screen pixels. The window size is in
// SDL's window coordinates; the output size in drawable pixels (larger on high-DPI screens).
struct WindowGeometry {
    int windowWidth = 1;
    int windowHeight = 1;
    int outputWidth = 1;
    int outputHeight = 1;
};

// Turns SDL events into the engine's input of one frame: the release of the primary touch or of
// the left mouse button (in engine pixels, origin bottom-left), where the mouse rests, the back
// key (Escape), the playing keys (Space and Enter, the arrows), the close request, and going to
// the background or coming back (as one change per frame).
class SdlInput {
  public:
    void Handle(const SDL_Event& event, const WindowGeometry& geometry, Input& input);
    // Reports a change of the paused state that happened during the frame's events.
    void EndFrame(Input& input);

    bool paused() const { return background_ || minimised_; }

    // Window coordinates (top-left origin) to engine pixels (bottom-left origin) and back.
    static Vector2 WindowToScreen(float x, float y, const WindowGeometry& g);
    static Vector2 ScreenToWindow(Vector2 screen, const WindowGeometry& g);

  private:
    void HandleKey(const SDL_KeyboardEvent& key, Input& input);

    std::optional<Vector2> pointer_;
    bool background_ = false;
    bool minimised_ = false;
    bool reportedPaused_ = false;
    std::optional<SDL_FingerID> primaryFinger_;
    int fingersDown_ = 0;
};

}  // namespace platform
