#pragma once

#include "platform/core/Math.h"

namespace platform {

// Pixels along each edge of the screen that a phone's notch, rounded corners or system bars
// may cover: the safe area is what lies inside them.
struct ScreenInsets {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

// The orthographic main camera: it shows a fixed world height and as much width as the
// screen's aspect gives, except that it never shows less than `minimumWorldWidth`: on a screen
// narrower than that aspect it shows that width and as much height as the aspect gives.
// Screen points are pixels from the bottom-left corner; their z is the distance in front of the
// camera.
class Camera {
  public:
    Vector3 position{0.0f, 0.0f, -10.0f};
    // Scene units visible from bottom to top (at the least); the game sets its design's.
    float worldHeight = 10.0f;
    float minimumWorldWidth = 0.0f;  // scene units always visible from left to right; 0: none

    void SetScreenSize(int widthPixels, int heightPixels);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetSafeInsets(ScreenInsets insets) { safeInsets_ = insets; }
    const ScreenInsets& safeInsets() const { return safeInsets_; }
    float pixelsPerUnit() const;
    float worldWidth() const;
    float visibleWorldHeight() const;  // worldHeight, or more on a narrow screen

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

  private:
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    ScreenInsets safeInsets_;
};

}  // namespace platform
