#include "platform/backends/sdl/DirtyRegion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::DrawCommand;
using platform::PixelRect;

constexpr PixelRect kScreen{0, 0, 1280, 720};

// A plain copy of a 100 x 100 picture of object `object` at (x, y).
DrawCommand Picture(unsigned long long object, int x, int y) {
    DrawCommand c;
    c.object = object;
    c.texture = reinterpret_cast<SDL_Texture*>(0x1000 + object);
    c.serial = object;
    c.textureWidth = 100;
    c.textureHeight = 100;
    c.target = {x, y, 100, 100};
    return c;
}

bool Covers(const std::vector<PixelRect>& rects, PixelRect area) {
    for (const PixelRect& r : rects) {
        if (r.Contains(area)) {
            return true;
        }
    }
    return false;
}

long long Area(const std::vector<PixelRect>& rects) {
    long long sum = 0;
    for (const PixelRect& r : rects) {
        sum += r.area();
    }
    return sum;
}

TEST(DirtyRegionTest, EachKindOfChangeMarksWhereThePictureWasAndIs) {
    const std::vector<DrawCommand> before{Picture(1, 0, 0), Picture(2, 400, 300),
                                          Picture(3, 900, 500)};
    struct Case {
        std::string what;
        std::vector<DrawCommand> after;
        std::vector<PixelRect> marked;
    };
    std::vector<Case> cases;
    cases.push_back({"nothing", before, {}});
    {
        std::vector<DrawCommand> after = before;
        after[1].target.y += 7;
        cases.push_back({"moved", after, {{400, 300, 100, 107}}});
    }
    {
        std::vector<DrawCommand> after = before;
        after[1].a = 128;
        cases.push_back({"faded", after, {{400, 300, 100, 100}}});
    }
    {
        std::vector<DrawCommand> after = before;
        after[1].serial = 99;  // a new texture where a dropped one was
        cases.push_back({"new texture at the same address", after, {{400, 300, 100, 100}}});
    }
    {
        std::vector<DrawCommand> after = before;
        after[2].flipX = true;
        cases.push_back({"mirrored", after, {{900, 500, 100, 100}}});
    }
    {
        std::vector<DrawCommand> after{before[0], before[2]};
        cases.push_back({"gone", after, {{400, 300, 100, 100}}});
    }
    {
        std::vector<DrawCommand> after = before;
        after.push_back(Picture(4, 50, 600));
        cases.push_back({"new", after, {{50, 600, 100, 100}}});
    }
    {
        // The same pictures, the first now drawn last: on top where it overlaps the others.
        std::vector<DrawCommand> after{before[1], before[2], before[0]};
        cases.push_back({"drawn in another order", after, {{0, 0, 100, 100}}});
    }
    {
        std::vector<DrawCommand> after = before;
        after[2].target.x = 1250;  // half off the screen
        cases.push_back(
            {"moved partly off the screen", after, {{900, 500, 100, 100}, {1250, 500, 30, 100}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PixelRect> rects =
            platform::DirtyRegion::Between(before, c.after, kScreen);
        long long expected = 0;
        for (const PixelRect& m : c.marked) {
            EXPECT_TRUE(Covers(rects, m)) << m.x << "," << m.y << " " << m.w << "x" << m.h;
            expected += m.area();
        }
        for (const PixelRect& r : rects) {
            EXPECT_TRUE(kScreen.Contains(r));
        }
        // Joining neighbours may add a few pixels, never whole pictures that did not change.
        EXPECT_LE(Area(rects), expected + 4096);
    }
}

// A stretched picture is sampled from where a clipped edge falls, so a rectangle that reaches
// it grows to hold it whole; so does one reaching a mirrored picture.
TEST(DirtyRegionTest, ARectangleThatReachesAStretchedOrMirroredPictureHoldsAllOfIt) {
    DrawCommand stretched = Picture(5, 200, 200);
    stretched.target = {200, 200, 240, 120};
    DrawCommand mirrored = Picture(6, 505, 200);
    mirrored.flipY = true;
    DrawCommand plain = Picture(7, 800, 400);
    const std::vector<DrawCommand> before{stretched, mirrored, plain, Picture(8, 400, 250)};
    std::vector<DrawCommand> after = before;
    after[3].target.x = 410;  // over the edges of the stretched and the mirrored picture
    const std::vector<PixelRect> rects = platform::DirtyRegion::Between(before, after, kScreen);
    EXPECT_TRUE(Covers(rects, stretched.target));
    EXPECT_TRUE(Covers(rects, mirrored.target));
    for (const PixelRect& r : rects) {
        EXPECT_FALSE(r.Overlaps(plain.target)) << "an exact picture is drawn in part";
    }
}

}  // namespace
