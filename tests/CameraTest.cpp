#include "app/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/Widgets.h"

namespace brivell {
namespace {

// A ground of 24 x 36 units at (200, 0), larger than the 11.25 x 20 units of the view.
constexpr GroundExtent kGround{200, 0, 24, 36};

TEST(CameraTest, FollowsTheTargetInsideTheGround) {
    const Camera camera = Camera::Following({212, 18, 0}, kGround, 720, 1280, 0, 1280);
    EXPECT_FLOAT_EQ(camera.CanvasX(212), 360);
    EXPECT_FLOAT_EQ(camera.CanvasY(18), 640);
    // World y grows upwards: one unit up is 64 canvas pixels higher on the screen.
    EXPECT_FLOAT_EQ(camera.CanvasY(19), 576);
    EXPECT_FLOAT_EQ(camera.CanvasX(213), 424);
}

TEST(CameraTest, StopsAtTheGroundsEdges) {
    struct Case {
        Vec3 target;
        float left, top;  // world x at the canvas's left edge, world y at its top edge
    };
    const Case cases[] = {
        {{200, 0, 0}, 200, 20},            // bottom-left corner
        {{224, 36, 0}, 224 - 11.25f, 36},  // top-right corner
        {{150, 18, 0}, 200, 28},           // far outside to the left
    };
    for (const Case& c : cases) {
        const Camera camera = Camera::Following(c.target, kGround, 720, 1280, 0, 1280);
        const Vec3 topLeft = camera.WorldAt(0, 0);
        EXPECT_FLOAT_EQ(topLeft.x, c.left);
        EXPECT_FLOAT_EQ(topLeft.y, c.top);
    }
}

TEST(CameraTest, AGroundSmallerThanTheViewIsCentred) {
    const Camera camera =
        Camera::Following({0, 0, 0}, GroundExtent{10, 10, 4, 4}, 720, 1280, 0, 1280);
    EXPECT_FLOAT_EQ(camera.CanvasX(12), 360);
    EXPECT_FLOAT_EQ(camera.CanvasY(12), 640);
}

TEST(CameraTest, CanvasAndWorldPointsRoundTrip) {
    const Camera camera = Camera::Following({210.3f, 7.7f, 0}, kGround, 720, 1280, 170, 1058);
    const Vec3 world = camera.WorldAt(123, 987);
    EXPECT_NEAR(camera.CanvasX(world.x), 123, 1e-3);
    EXPECT_NEAR(camera.CanvasY(world.y), 987, 1e-3);
}

// The land is seen between the HUD and the bars at the bottom: wherever the player stands on the
// ground, and whatever the canvas's shape, his cell lies wholly inside that band, centred in it
// away from the edges, and the ground's edges stop at the band's edges.
TEST(CameraTest, KeepsThePlayerInsideTheBandBetweenTheBars) {
    struct Shape {
        float width, height, top, bottom;
    };
    const Shape shapes[] = {{720, 1280, 170, 1058},
                            {720, 1558, 170, 1336},
                            {720, 1680, 170, 1458},
                            {1280, 720, 100, 620},
                            {320, 480, 60, 400}};
    const Vec3 spots[] = {
        {200.5f, 0.5f, 0}, {223.5f, 35.5f, 0}, {212, 34.5f, 0}, {212, 1.5f, 0}, {212, 18, 0}};
    for (const Shape& s : shapes) {
        for (const Vec3& spot : spots) {
            const Camera camera =
                Camera::Following(spot, kGround, s.width, s.height, s.top, s.bottom);
            const float cellTop = camera.CanvasY(spot.y + 0.5f);
            const float cellBottom = camera.CanvasY(spot.y - 0.5f);
            EXPECT_GE(cellTop, s.top) << spot.x << "," << spot.y << " in " << s.width;
            EXPECT_LE(cellBottom, s.bottom) << spot.x << "," << spot.y << " in " << s.width;
            EXPECT_GE(camera.CanvasX(spot.x - 0.5f), 0);
            EXPECT_LE(camera.CanvasX(spot.x + 0.5f), s.width);
            // No ground is shown past its edges where the band is smaller than the ground.
            EXPECT_LE(camera.WorldAt(0, s.top).y, 36.0001f);
            EXPECT_GE(camera.WorldAt(0, s.bottom).y, -0.0001f);
        }
        const Camera middle =
            Camera::Following({212, 18, 0}, kGround, s.width, s.height, s.top, s.bottom);
        EXPECT_FLOAT_EQ(middle.CanvasY(18), (s.top + s.bottom) / 2);
    }
}

TEST(CameraTest, ExtentOfAMapIsItsWidestRowByItsRows) {
    TileMap map;
    map.rows = {"gggg", "gg", "ggggg"};
    const GroundExtent extent = ExtentOf(map, {3, 4, 0});
    EXPECT_FLOAT_EQ(extent.left, 3);
    EXPECT_FLOAT_EQ(extent.bottom, 4);
    EXPECT_FLOAT_EQ(extent.width, 5);
    EXPECT_FLOAT_EQ(extent.height, 3);
}

}  // namespace
}  // namespace brivell
