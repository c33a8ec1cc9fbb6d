/*
 * Places an object by measuring its collider and converting between screen pixels and world units.
 * SetUp records the screen size, the insets, the collider size and the object's screen depth;
 * Place then picks the placement from these, so SetUp has to succeed first. Corner placements move
 * the object within the same call, while side placements only schedule a _Late step that reads the
 * target when it runs. Update compares the camera with the recorded screen and repeats both stages
 * when something differs.
 */
#include "game/services/PlaceObject.h"

#include <algorithm>

#include "platform/Services.h"
#include "platform/core/BoxCollider.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

// Side placements wait for the objects they are placed against to have been placed.
constexpr float kSideDelaySeconds = 1.0f;
// After a change of the window's size every corner is placed again within the frame; the
// side placements follow on the next frame.
constexpr float kSideDelayAfterResize = 0.0f;

// Null when the object has neither kind; SetUp and TargetSize each handle that case.
platform::BoxCollider* ColliderOf(platform::SceneObject& object) {
    if (platform::BoxCollider* twoD = object.collider(platform::BoxCollider::Flavour::TwoD)) {
        return twoD;
    }
    return object.collider(platform::BoxCollider::Flavour::ThreeD);
}

}  // namespace

void PlaceObject::Start() {
    if (SetUp()) {
        // Stays false when set-up finds no collider, and Update then leaves the object alone for
        // good.
        placed = true;
        Place(kSideDelaySeconds);
    }
}

void PlaceObject::Update() {
    const platform::Camera& camera = engine().camera();
    // Insets are compared as well as the size, because the safe area can change while the pixel
    // size stays the same.
    if (!placed || (static_cast<float>(camera.screenWidth()) == screenWidth &&
                    static_cast<float>(camera.screenHeight()) == screenHeight &&
                    camera.safeInsets() == safeInsets)) {
        return;
    }
    if (SetUp()) {
        Place(kSideDelayAfterResize);
    }
}

bool PlaceObject::SetUp() {
    const platform::Camera& camera = engine().camera();
    // The screen is recorded before the collider is looked up, so a set-up that fails during
    // Update is not tried again, or logged again, on every following frame, only after the next
    // change.
    screenWidth = static_cast<float>(camera.screenWidth());
    screenHeight = static_cast<float>(camera.screenHeight());
    safeInsets = camera.safeInsets();
    platform::SceneObject& self = gameObject();
    platform::BoxCollider* collider = ColliderOf(self);
    if (collider == nullptr) {
        platform::LogLine("no collider attached in " + self.name());
        return false;
    }
    colliderXSize = collider->size.x;
    colliderYSize = collider->size.y;
    collider->isTrigger = true;
    // PlaceAtCorner uses the z of this point as the depth for mapping the corner back to the
    // world.
    position = camera.WorldToScreenPoint(self.position());
    return true;
}

void PlaceObject::Place(float sideDelaySeconds) {
    switch (objectPosition) {
        case OBJECT_POSITION::BOTTOM_LEFT:
            placeAtBottomLeft();
            break;
        case OBJECT_POSITION::BOTTOM_RIGHT:
            placeAtBottomRight();
            break;
        case OBJECT_POSITION::TOP_LEFT:
            placeAtTopLeft();
            break;
        case OBJECT_POSITION::TOP_RIGHT:
            placeAtTopRight();
            break;
        case OBJECT_POSITION::RIGHT_SIDE:
            placeAtRightSide(sideDelaySeconds);
            break;
        case OBJECT_POSITION::LEFT_SIDE:
            placeAtLeftSide(sideDelaySeconds);
            break;
        case OBJECT_POSITION::BELOW_SIDE:
            placeAtBelowSide(sideDelaySeconds);
            break;
        case OBJECT_POSITION::ABOVE_SIDE:
            placeAtAboveSide(sideDelaySeconds);
            break;
        // A value outside the enum, such as 0, ends here: the object stays where it is and only
        // the log tells.
        default:
            platform::LogLine("specify position for " + gameObject().name());
            break;
    }
}

void PlaceObject::PlaceAtCorner(float screenX, float screenY, float signX, float signY) {
    // The corner is taken at the object's own distance from the camera, so it keeps its depth.
    const platform::Camera& camera = engine().camera();
    platform::Vector3 corner = camera.ScreenToWorldPoint({screenX, screenY, position.z});
    if (columnWidth > 0.0f) {
        // The column is centred on the middle of the whole screen, not of the safe area. With the
        // centre at 0 and a columnWidth of 10, a corner at x -8 is pulled in to -5, while one at
        // -3 on a narrow screen is left as it is.
        const float centre = camera.ScreenToWorldPoint({screenWidth * 0.5f, screenY, position.z}).x;
        corner.x = std::clamp(corner.x, centre - columnWidth * 0.5f, centre + columnWidth * 0.5f);
    }
    // The signs point from the corner into the screen, and half the collider's size brings its
    // edges, not its middle, onto the corner. This comes after the clamp so that the edge also
    // meets the column's border: from -5, a collider 2 wide puts the object at -4.
    corner.x += signX * colliderXSize * 0.5f;
    corner.y += signY * colliderYSize * 0.5f;
    gameObject().setPosition(corner);
}

// The corners are the safe area's: on a notched phone nothing pinned to a corner sits under the
// notch or a rounded corner (elsewhere the safe area is the whole screen).
void PlaceObject::placeAtBottomLeft() {
    // Screen y counts from the bottom, so the bottom corners move the object up with a positive
    // sign and the top ones down with a negative one.
    PlaceAtCorner(SafeLeft(), SafeBottom(), 1.0f, 1.0f);
}

void PlaceObject::placeAtBottomRight() {
    PlaceAtCorner(SafeRight(), SafeBottom(), -1.0f, 1.0f);
}

void PlaceObject::placeAtTopLeft() {
    PlaceAtCorner(SafeLeft(), SafeTop(), 1.0f, -1.0f);
}

void PlaceObject::placeAtTopRight() {
    PlaceAtCorner(SafeRight(), SafeTop(), -1.0f, -1.0f);
}

// The step name is the key under which a waiting call is found and cancelled, so each placement
// passes the same name every time. A resize 0.4 seconds after the start thus drops the one-second
// wait and schedules the step with a delay of 0.
void PlaceObject::ScheduleSide(const char* step, float delaySeconds, void (PlaceObject::*late)()) {
    if (targetObject == nullptr) {
        platform::LogLine("specify target object for " + gameObject().name());
        return;
    }
    // A newer placement replaces one still waiting.
    CancelInvoke(step);
    Invoke(step, delaySeconds, [this, late] { (this->*late)(); });
}

void PlaceObject::placeAtRightSide(float delaySeconds) {
    ScheduleSide("placeAtRightSide_Late", delaySeconds, &PlaceObject::placeAtRightSide_Late);
}

void PlaceObject::placeAtLeftSide(float delaySeconds) {
    ScheduleSide("placeAtLeftSide_Late", delaySeconds, &PlaceObject::placeAtLeftSide_Late);
}

void PlaceObject::placeAtBelowSide(float delaySeconds) {
    ScheduleSide("placeAtBelowSide_Late", delaySeconds, &PlaceObject::placeAtBelowSide_Late);
}

void PlaceObject::placeAtAboveSide(float delaySeconds) {
    ScheduleSide("placeAtAboveSide_Late", delaySeconds, &PlaceObject::placeAtAboveSide_Late);
}

platform::Vector3 PlaceObject::TargetSize() const {
    if (const platform::BoxCollider* collider = ColliderOf(*targetObject)) {
        return collider->size;
    }
    platform::LogLine("target object of " + gameObject().name() + "Dont have collider");
    // With a size of zero the object is still placed, its edge on the target's own position
    // instead of beside it.
    return {};
}

void PlaceObject::placeAtRightSide_Late() {
    // The target is a public field and time has passed since ScheduleSide checked it, so it is
    // checked again before use.
    if (targetObject == nullptr) {
        return;
    }
    const platform::Vector3 size = TargetSize();
    const platform::Vector3 target = targetObject->position();
    // Half of each width separates the two centres: a target at x 2 that is 4 wide and an object 2
    // wide give 2 + 2 + 1 = 5. The depth becomes 0 here, whereas corner placements keep the
    // object's own.
    targetPosition = {target.x + size.x * 0.5f + colliderXSize * 0.5f, target.y, 0.0f};
    gameObject().setPosition(targetPosition);
}

void PlaceObject::placeAtLeftSide_Late() {
    if (targetObject == nullptr) {
        return;
    }
    const platform::Vector3 size = TargetSize();
    const platform::Vector3 target = targetObject->position();
    // With the same numbers the left side gives 2 - 2 - 1 = -1.
    targetPosition = {target.x - size.x * 0.5f - colliderXSize * 0.5f, target.y, 0.0f};
    gameObject().setPosition(targetPosition);
}

// Below the target, edge to edge: the mirror of the placement above it.
void PlaceObject::placeAtBelowSide_Late() {
    if (targetObject == nullptr) {
        return;
    }
    const platform::Vector3 size = TargetSize();
    const platform::Vector3 target = targetObject->position();
    // A target at y 1 that is 2 high and an object 1 high give 1 - 1 - 0.5 = -0.5.
    targetPosition = {target.x, target.y - size.y * 0.5f - colliderYSize * 0.5f, 0.0f};
    gameObject().setPosition(targetPosition);
}

void PlaceObject::placeAtAboveSide_Late() {
    if (targetObject == nullptr) {
        return;
    }
    const platform::Vector3 size = TargetSize();
    const platform::Vector3 target = targetObject->position();
    // The same sizes above the target give 1 + 1 + 0.5 = 2.5.
    targetPosition = {target.x, target.y + size.y * 0.5f + colliderYSize * 0.5f, 0.0f};
    gameObject().setPosition(targetPosition);
}

}  // namespace game
