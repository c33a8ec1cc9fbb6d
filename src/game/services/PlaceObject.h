#pragma once

#include "platform/core/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class SceneObject;
}

namespace game {

// Pins its object against a corner of the screen's safe area (the screen less what a phone's
// notch or rounded corners may hide), or edge to edge beside `targetObject`, so that it
// sits where it should on every screen shape. The object is measured by its own box collider
// (the 2D one when it has both), unscaled. Corners are placed when the component first runs;
// side placements one second later, once their targets have been placed too.
//
// A desktop window can change size while it is open: then the object is placed again the same
// way (side placements a frame after the corners), so it never stays where the old size put it.
class PlaceObject : public platform::Component {
  public:
    enum class OBJECT_POSITION {
        BOTTOM_LEFT = 1,
        BOTTOM_RIGHT = 2,
        TOP_LEFT = 3,
        TOP_RIGHT = 4,
        RIGHT_SIDE = 5,
        LEFT_SIDE = 6,
        BELOW_SIDE = 7,
        ABOVE_SIDE = 8,
    };

    // Configured with the scene.
    OBJECT_POSITION objectPosition = OBJECT_POSITION::BOTTOM_LEFT;
    platform::SceneObject* targetObject = nullptr;
    // Corner placements on a screen wider than this (scene units, centred on the camera) take
    // the corners of that centred column instead, so what belongs on the machine stays on it
    // however wide the screen; 0: the screen's own corners.
    float columnWidth = 0.0f;

    void Start() override;
    void Update() override;

  private:
    // Set-up: measures the object and its screen depth; false when it has no collider.
    bool SetUp();
    void Place(float sideDelaySeconds);

    void placeAtBottomLeft();
    void placeAtBottomRight();
    void placeAtTopLeft();
    void placeAtTopRight();
    void placeAtRightSide(float delaySeconds);
    void placeAtLeftSide(float delaySeconds);
    void placeAtBelowSide(float delaySeconds);
    void placeAtAboveSide(float delaySeconds);
    void placeAtRightSide_Late();
    void placeAtLeftSide_Late();
    void placeAtBelowSide_Late();
    void placeAtAboveSide_Late();

    void PlaceAtCorner(float screenX, float screenY, float signX, float signY);
    float SafeLeft() const { return static_cast<float>(safeInsets.left); }
    float SafeRight() const { return screenWidth - static_cast<float>(safeInsets.right); }
    float SafeBottom() const { return static_cast<float>(safeInsets.bottom); }
    float SafeTop() const { return screenHeight - static_cast<float>(safeInsets.top); }
    void ScheduleSide(const char* step, float delaySeconds, void (PlaceObject::*late)());
    // The target's collider size, 0 by 0 (with a log line) when it has none.
    platform::Vector3 TargetSize() const;

    platform::Vector3 position{};
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    platform::ScreenInsets safeInsets;
    float colliderXSize = 0.0f;
    float colliderYSize = 0.0f;
    platform::Vector3 targetPosition{};

    bool placed = false;  // set-up found a collider, so a new screen size is followed
};

}  // namespace game
