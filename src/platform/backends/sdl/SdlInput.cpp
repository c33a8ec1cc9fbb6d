/*
 * Turns SDL events into one frame's input: a touch or click release, the resting pointer, key
 * presses, a close request and changes of pause. Events go one by one through Handle, which writes
 * momentary things straight into the frame's Input and keeps lasting ones, such as the pointer,
 * fingers and pause flags, in members. EndFrame must follow the frame's last event, because only
 * there do the pointer and a change of pause reach the Input.
 */
#include "platform/backends/sdl/SdlInput.h"

#include <algorithm>

namespace platform {

// Scales by pixels per window unit, then flips y. With a 1280x720 window and 2560x1440 output,
// (100, 50) becomes (200, 1440 - 100) = (200, 1340). A window size of 0 counts as 1, which avoids
// dividing by zero.
Vector2 SdlInput::WindowToScreen(float x, float y, const WindowGeometry& g) {
    const float sx =
        static_cast<float>(g.outputWidth) / static_cast<float>(std::max(1, g.windowWidth));
    const float sy =
        static_cast<float>(g.outputHeight) / static_cast<float>(std::max(1, g.windowHeight));
    return {x * sx, static_cast<float>(g.outputHeight) - y * sy};
}

// The inverse flips y while still in output pixels, then scales: (200, 1340) gives (100, (1440 -
// 1340) * 0.5) = (100, 50).
Vector2 SdlInput::ScreenToWindow(Vector2 screen, const WindowGeometry& g) {
    const float sx =
        static_cast<float>(std::max(1, g.windowWidth)) / static_cast<float>(g.outputWidth);
    const float sy =
        static_cast<float>(std::max(1, g.windowHeight)) / static_cast<float>(g.outputHeight);
    return {screen.x * sx, (static_cast<float>(g.outputHeight) - screen.y) * sy};
}

void SdlInput::Handle(const SDL_Event& event, const WindowGeometry& geometry, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            input.quitRequested = true;
            break;
        case SDL_KEYDOWN:
            HandleKey(event.key, input);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                pointer_ = WindowToScreen(static_cast<float>(event.motion.x),
                                          static_cast<float>(event.motion.y), geometry);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A touch screen also reports its touches as mouse clicks; those come as fingers.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                input.touchReleased = WindowToScreen(static_cast<float>(event.button.x),
                                                     static_cast<float>(event.button.y), geometry);
            }
            break;
        case SDL_FINGERDOWN:
            // The count is tested before it goes up, so just the first finger to land becomes the
            // primary one.
            if (fingersDown_++ == 0) {
                primaryFinger_ = event.tfinger.fingerId;
            }
            break;
        case SDL_FINGERUP:
            // Held at 0 for a release whose press was never seen; at -1 the next press would not
            // be taken as the first.
            fingersDown_ = std::max(0, fingersDown_ - 1);
            // A release without a press seen (the press came before the window had focus) is
            // still the player's touch.
            if (!primaryFinger_ || *primaryFinger_ == event.tfinger.fingerId) {
                // SDL gives finger positions as fractions of the window, so the output size alone
                // is enough: (0.25, 0.25) on 2560x1440 becomes (640, 1080).
                input.touchReleased =
                    Vector2{event.tfinger.x * static_cast<float>(geometry.outputWidth),
                            (1.0f - event.tfinger.y) * static_cast<float>(geometry.outputHeight)};
                primaryFinger_.reset();
            }
            // With no finger left, an id still held is stale and would make the next unmatched
            // release be ignored.
            if (fingersDown_ == 0) {
                primaryFinger_.reset();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
                pointer_.reset();
            }
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimised_ = true;
            } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                minimised_ = false;
            }
            break;
        default:
            break;
    }
}

void SdlInput::HandleKey(const SDL_KeyboardEvent& key, Input& input) {
    const SDL_Keycode code = key.keysym.sym;
    // A held Space or Enter spins once; held arrows step on, as a held button would not, but as
    // players expect of arrow keys.
    if (key.repeat == 0) {
        if (code == SDLK_ESCAPE || code == SDLK_AC_BACK) {
            input.backKeyDown = true;
        } else if (code == SDLK_SPACE || code == SDLK_RETURN || code == SDLK_KP_ENTER) {
            input.PressKey(Key::Confirm);
        }
    }
    switch (code) {
        case SDLK_LEFT:
            input.PressKey(Key::Left);
            break;
        case SDLK_RIGHT:
            input.PressKey(Key::Right);
            break;
        case SDLK_UP:
            input.PressKey(Key::Up);
            break;
        case SDLK_DOWN:
            input.PressKey(Key::Down);
            break;
        default:
            break;
    }
}

void SdlInput::EndFrame(Input& input) {
    // Handed over each frame, moved or not, and empty once the mouse has left the window.
    input.pointer = pointer_;
    // A minimise and restore within one frame cancel out: nobody was away.
    if (paused() != reportedPaused_) {
        reportedPaused_ = paused();
        input.pause = reportedPaused_;
    }
}

}  // namespace platform
