/*
 * Checks where PlaceObject puts an object: in a screen corner, or beside another object. Each test
 * creates objects through Placed, steps the engine and compares world positions with points the
 * camera gives for screen pixels, moved inwards by half a collider. Corners are in place after the
 * first frame, while side placements wait one second and then take their position from the target,
 * so tests with a side placement step past that second. Later tests change the window, the safe
 * area or the column width and expect the placement to follow.
 */
#include "game/services/PlaceObject.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/CapturedLog.h"
#include "support/Harness.h"

namespace {

using game::PlaceObject;
using Position = PlaceObject::OBJECT_POSITION;
using platform::BoxCollider;
using platform::Vector3;

class PlaceObjectTest : public ::testing::Test {
  protected:
    testing_support::Harness h;

    // Builds an object with its component fully set before the caller steps the engine. The start
    // position matters to the tests in which placement must not happen, since it is where the
    // object has to stay.
    platform::SceneObject& Placed(std::string name, Vector3 collider, Position where,
                                  Vector3 at = {1.0f, 2.0f, 0.0f},
                                  platform::SceneObject* target = nullptr) {
        platform::SceneObject& object = h.engine().CreateObject(std::move(name));
        object.localPosition = at;
        // An empty collider size, {}, means that no collider is added, which is how the tests get
        // objects without one.
        if (collider.x > 0.0f) {
            object.AddCollider(collider);
        }
        auto& place = object.AddComponent<PlaceObject>();
        place.objectPosition = where;
        place.targetObject = target;
        return object;
    }
    // Screen points count from the bottom left, in pixels. The tests take x and y from the result
    // and state the expected depth themselves.
    Vector3 Corner(float x, float y) {
        return h.engine().camera().ScreenToWorldPoint({x, y, 10.0f});
    }
    bool Logged(const std::string& line) { return h.log().contains(line); }
};

void ExpectAt(const platform::SceneObject& object, Vector3 expected) {
    // Puts the object's name into the failure text, which is needed where several objects are
    // checked in one loop.
    SCOPED_TRACE(object.name());
    EXPECT_NEAR(object.position().x, expected.x, 1e-4f);
    EXPECT_NEAR(object.position().y, expected.y, 1e-4f);
    EXPECT_NEAR(object.position().z, expected.z, 1e-4f);
}

TEST_F(PlaceObjectTest, CornersTouchBothScreenEdgesInTheFirstFrame) {
    struct Case {
        Position where;
        // The signs point from the corner into the screen: at the bottom right, x must go down and
        // y must go up, hence -1 and 1.
        float screenX, screenY, signX, signY;
    };
    const Case cases[] = {
        {Position::BOTTOM_LEFT, 0, 0, 1, 1},
        {Position::BOTTOM_RIGHT, 1280, 0, -1, 1},
        {Position::TOP_LEFT, 0, 720, 1, -1},
        {Position::TOP_RIGHT, 1280, 720, -1, -1},
    };
    std::vector<platform::SceneObject*> objects;
    for (const Case& c : cases) {
        objects.push_back(&Placed("corner" + std::to_string(static_cast<int>(c.where)),
                                  {100.0f, 50.0f, 1.0f}, c.where));
    }
    h.Step();
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Case& c = cases[i];
        const Vector3 corner = Corner(c.screenX, c.screenY);
        // Half of the 100 x 50 collider is 50 by 25, so the centre lies that far inside the corner
        // and two collider edges touch the screen edges.
        ExpectAt(*objects[i], {corner.x + c.signX * 50.0f, corner.y + c.signY * 25.0f, 0.0f});
    }
    // The 100 x 50 case spelt out: the world point of (1280, 720) less 50 and 25.
    const Vector3 topRight = Corner(1280, 720);
    ExpectAt(*objects[3], {topRight.x - 50.0f, topRight.y - 25.0f, 0.0f});
    // Placement also leaves the collider a trigger.
    EXPECT_TRUE(objects[3]->collider()->isTrigger);
}

TEST_F(PlaceObjectTest, MeasuresByTheTwoDColliderAndIgnoresTheObjectsScale) {
    platform::SceneObject& both = Placed("both", {2.0f, 1.0f, 1.0f}, Position::TOP_LEFT);
    // With both kinds present, the 2 x 1 collider from Placed decides and this 6 x 4 one is
    // ignored, so the offset is 1 and 0.5, not 3 and 2.
    both.AddCollider({6.0f, 4.0f, 1.0f}, BoxCollider::Flavour::ThreeD);
    platform::SceneObject& onlyThreeD = Placed("onlyThreeD", {}, Position::BOTTOM_RIGHT);
    // The 3D collider is measured when it is the one the object has: half of 6 x 4 gives 3 and 2.
    onlyThreeD.AddCollider({6.0f, 4.0f, 1.0f}, BoxCollider::Flavour::ThreeD);
    platform::SceneObject& scaled = Placed("scaled", {2.0f, 1.0f, 1.0f}, Position::BOTTOM_LEFT);
    // At scale 2 the collider would cover 4 x 2 units, yet the expected offset stays at 1 and 0.5:
    // the collider's own size counts, not the scaled one.
    scaled.localScale = Vector3::uniform(2.0f);
    h.Step();

    const Vector3 topLeft = Corner(0, 720);
    ExpectAt(both, {topLeft.x + 1.0f, topLeft.y - 0.5f, 0.0f});
    const Vector3 bottomRight = Corner(1280, 0);
    ExpectAt(onlyThreeD, {bottomRight.x - 3.0f, bottomRight.y + 2.0f, 0.0f});
    const Vector3 bottomLeft = Corner(0, 0);
    ExpectAt(scaled, {bottomLeft.x + 1.0f, bottomLeft.y + 0.5f, 0.0f});
}

TEST_F(PlaceObjectTest, SidePlacementsLandEdgeToEdgeBesideAPinnedTargetAfterOneSecond) {
    platform::SceneObject& target =
        Placed("target", {4.0f, 2.0f, 1.0f}, Position::TOP_RIGHT, {0.0f, 0.0f, 3.0f});
    struct Case {
        Position where;
        Vector3 offset;  // from the target's pinned centre
    };
    // Each offset is half the target plus half the placed object along one axis. To the right that
    // is 4 / 2 + 1 / 2 = 2.5, above it is 2 / 2 + 3 / 2 = 2.5, and the other axis is shared with
    // the target's centre.
    const Case cases[] = {
        {Position::RIGHT_SIDE, {2.0f + 0.5f, 0.0f, 0.0f}},
        {Position::LEFT_SIDE, {-2.0f - 0.5f, 0.0f, 0.0f}},
        {Position::ABOVE_SIDE, {0.0f, 1.0f + 1.5f, 0.0f}},
        {Position::BELOW_SIDE, {0.0f, -1.0f - 1.5f, 0.0f}},
    };
    std::vector<platform::SceneObject*> objects;
    for (const Case& c : cases) {
        objects.push_back(&Placed("side" + std::to_string(static_cast<int>(c.where)),
                                  {1.0f, 3.0f, 1.0f}, c.where, {5.0f, 5.0f, 2.0f}, &target));
    }
    h.Step();
    // Read after the first frame, when the target already sits in its corner. The side objects
    // must end up beside this place and not beside the target's start at the origin.
    const Vector3 pinned = target.position();
    // About 0.9 seconds have passed here, and the next call takes the total to about 1.1, so the
    // two checks stand on either side of the one-second delay.
    h.StepSeconds(0.9);
    for (const platform::SceneObject* object : objects) {
        ExpectAt(*object, {5.0f, 5.0f, 2.0f});  // not yet
    }
    h.StepSeconds(0.2);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The side placements leave the object at depth 0, unlike the corners.
        ExpectAt(*objects[i], {pinned.x + cases[i].offset.x, pinned.y + cases[i].offset.y, 0.0f});
    }
    EXPECT_FLOAT_EQ(pinned.z, 3.0f) << "a corner keeps the object's own depth";
}

TEST_F(PlaceObjectTest, ProblemsAreLoggedAndLeaveTheObjectWhereTheScenePutIt) {
    platform::SceneObject& noCollider = Placed("noCollider", {}, Position::TOP_RIGHT);
    platform::SceneObject& badPosition =
        Placed("badPosition", {1.0f, 1.0f, 1.0f}, static_cast<Position>(9));
    platform::SceneObject& noTarget = Placed("noTarget", {1.0f, 1.0f, 1.0f}, Position::LEFT_SIDE);
    platform::SceneObject& bareTarget = h.engine().CreateObject("bareTarget");
    bareTarget.localPosition = {-3.0f, -1.0f, 0.0f};
    platform::SceneObject& besideBare = Placed(
        "besideBare", {2.0f, 1.0f, 1.0f}, Position::RIGHT_SIDE, {1.0f, 2.0f, 0.0f}, &bareTarget);
    // Past the one-second delay, so that the side placements have had their turn as well as the
    // corners.
    h.StepSeconds(1.2);

    ExpectAt(noCollider, {1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(Logged("no collider attached in noCollider"));
    ExpectAt(badPosition, {1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(Logged("specify position for badPosition"));
    ExpectAt(noTarget, {1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(Logged("specify target object for noTarget"));
    // Without a collider on the target its size is taken as 0: the edge touches its centre.
    ExpectAt(besideBare, {-3.0f + 1.0f, -1.0f, 0.0f});
    EXPECT_TRUE(Logged("target object of besideBareDont have collider"));
}

TEST_F(PlaceObjectTest, ANewWindowSizeIsFollowed) {
    platform::SceneObject& pinned = Placed("pinned", {2.0f, 2.0f, 1.0f}, Position::TOP_RIGHT);
    platform::SceneObject& beside =
        Placed("beside", {1.0f, 1.0f, 1.0f}, Position::LEFT_SIDE, {0.0f, 0.0f, 0.0f}, &pinned);
    h.StepSeconds(1.2);
    // Resized after the side placement has already happened once, so this checks that both objects
    // are placed again and not merely for the first time.
    h.backend().screenWidth = 1024;
    h.backend().screenHeight = 768;
    h.Step(2);
    const Vector3 topRight = Corner(1024, 768);
    ExpectAt(pinned, {topRight.x - 1.0f, topRight.y - 1.0f, 0.0f});
    // The target's centre is 1 left of the edge, then come its half width of 1 and this object's
    // half of 0.5, 2.5 in all. The height is the target's.
    ExpectAt(beside, {topRight.x - 2.5f, topRight.y - 1.0f, 0.0f});
}

TEST_F(PlaceObjectTest, CornersKeepInsideANotchedPhonesSafeAreaAndFollowItWhenItChanges) {
    platform::SceneObject& topLeft = Placed("topLeft", {100.0f, 50.0f, 1.0f}, Position::TOP_LEFT);
    platform::SceneObject& bottomRight =
        Placed("bottomRight", {100.0f, 50.0f, 1.0f}, Position::BOTTOM_RIGHT);
    // Landscape with the notch on the left, then the phone turned the other way round.
    h.backend().safeInsets = {132, 0, 0, 63};
    h.Step();
    Vector3 corner = Corner(132, 720);
    ExpectAt(topLeft, {corner.x + 50.0f, corner.y - 25.0f, 0.0f});
    corner = Corner(1280, 63);
    ExpectAt(bottomRight, {corner.x - 50.0f, corner.y + 25.0f, 0.0f});
    // After the turn the left edge is back at 0 and the right one is at 1280 - 132 = 1148. One
    // frame has to be enough to follow.
    h.backend().safeInsets = {0, 132, 0, 63};
    h.Step();
    corner = Corner(0, 720);
    ExpectAt(topLeft, {corner.x + 50.0f, corner.y - 25.0f, 0.0f});
    corner = Corner(1280 - 132, 63);
    ExpectAt(bottomRight, {corner.x - 50.0f, corner.y + 25.0f, 0.0f});
}

TEST_F(PlaceObjectTest, AColumnKeepsCornersWithinItsWidthOnWiderScreensOnly) {
    // A column as wide as a 1280 x 720 screen shows: on that screen and narrower ones the
    // corners are the screen's; on a wider one they stay at the column's edges.
    const float column = Corner(1280, 0).x - Corner(0, 0).x;
    platform::SceneObject& left = Placed("left", {2.0f, 1.0f, 1.0f}, Position::TOP_LEFT);
    platform::SceneObject& right = Placed("right", {2.0f, 1.0f, 1.0f}, Position::BOTTOM_RIGHT);
    left.GetComponent<PlaceObject>()->columnWidth = column;
    right.GetComponent<PlaceObject>()->columnWidth = column;
    struct Case {
        int width, height;
        bool clamped;
    };
    // 1600 x 720 and 2400 x 1080 have the same shape, 20:9, so the pair shows that the clamp goes
    // by the width in world units and not by the number of pixels.
    for (const Case& c : {Case{1280, 720, false}, Case{1024, 768, false}, Case{1600, 720, true},
                          Case{2400, 1080, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        h.backend().screenWidth = c.width;
        h.backend().screenHeight = c.height;
        h.Step(2);
        const float centre = Corner(static_cast<float>(c.width) / 2.0f, 0).x;
        const Vector3 topLeft = Corner(0, static_cast<float>(c.height));
        const Vector3 bottomRight = Corner(static_cast<float>(c.width), 0);
        // When clamped, the column is centred on the screen, so its edges lie half its width to
        // each side of the centre. The top and bottom edges are the screen's in both cases.
        const float leftEdge = c.clamped ? centre - column / 2.0f : topLeft.x;
        const float rightEdge = c.clamped ? centre + column / 2.0f : bottomRight.x;
        ExpectAt(left, {leftEdge + 1.0f, topLeft.y - 0.5f, 0.0f});
        ExpectAt(right, {rightEdge - 1.0f, bottomRight.y + 0.5f, 0.0f});
    }
}

}  // namespace
