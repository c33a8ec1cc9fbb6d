/*
 * Collects injected input in a pending Input until PollInput hands it over and clears it, so each
 * event is delivered once.
 */
#include "platform/backends/headless/HeadlessBackend.h"

namespace platform {

void HeadlessBackend::InjectTouch(Vector2 screenPoint) {
    pending_.touchReleased = screenPoint;
}
void HeadlessBackend::InjectBack() {
    pending_.backKeyDown = true;
}
void HeadlessBackend::InjectPause(bool paused) {
    pending_.pause = paused;
}
void HeadlessBackend::InjectQuit() {
    pending_.quitRequested = true;
}

void HeadlessBackend::InjectKey(Key key) {
    pending_.PressKey(key);
}

void HeadlessBackend::PollInput(Input& input) {
    input = pending_;
    // The pointer is kept apart from the pending events, so clearing them leaves it resting where
    // it was.
    input.pointer = pointer_;
    pending_.Clear();
}

void HeadlessBackend::ScreenSize(int& widthPixels, int& heightPixels) const {
    widthPixels = screenWidth;
    heightPixels = screenHeight;
}

}  // namespace platform
