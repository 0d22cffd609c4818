// Cameras: the view convention (left-handed, +Z into the screen, screen origin bottom-left),
// projections between world and screen, and which camera is the main one.

#include "render/SceneBuilder.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace render_test {
namespace {

// The 4:3 shape of this screen enters the expected pixel values, so changing either size means
// working them out again.
constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

class CameraTest : public SceneFixture {
protected:
    void SetUp() override { screen::set(kScreenW, kScreenH); }
    // The target passed to camera() merely gives it a valid direction to look in, since
    // setEulerAngles then replaces the rotation.
    Camera* at(const Vec3& position, const Vec3& euler) {
        Camera* c = camera(position, position + axis::kForward);
        c->transform().setEulerAngles(euler);
        return c;
    }
};

TEST_F(CameraTest, PointsMapToScreenPixelsFromTheBottomLeftWithDepthInFront) {
    Camera* c = at(Vec3(0.0f), Vec3(0.0f));
    const float top = 10.0f * std::tan(30.0f * math::kDeg2Rad); // Half the 60 degree vertical view at depth 10.
    // At depth 10 half the view is about 5.77 high and, at 4:3, 7.70 wide. The last case puts x at
    // 5.77, which is three quarters of the half width, so it lands 300 pixels right of the centre.
    // Its z stays 10 although the point is farther than 10 from the eye.
    struct Case {
        const char* what;
        Vec3        world;
        Vec3        screen;
    } cases[] = {
        {"straight ahead is the centre", {0, 0, 10}, {400, 300, 10}},
        {"+X is to the right", {top * 4.0f / 3.0f, 0, 10}, {800, 300, 10}},
        {"+Y is up, at the top edge", {0, top, 10}, {400, 600, 10}},
        {"-Y is down, at the bottom edge", {0, -top, 10}, {400, 0, 10}},
        {"depth counts along the view, not the distance", {top, top, 10}, {400 + 300, 600, 10}},
    };
    for (const Case& k : cases) {
        const Vec3 s = c->worldToScreenPoint(k.world);
        EXPECT_NEAR(s.x, k.screen.x, 0.01f) << k.what;
        EXPECT_NEAR(s.y, k.screen.y, 0.01f) << k.what;
        EXPECT_NEAR(s.z, k.screen.z, 1e-4f) << k.what;
    }
}

TEST_F(CameraTest, APointBehindTheCameraHasNegativeDepth) {
    Camera* c = at({5, 1, 0}, {0, 90, 0}); // Looking along +X.
    // Depth is the signed distance along the view: from x 5 to x -3, looking along +X, is -8.
    EXPECT_NEAR(c->worldToScreenPoint({-3, 1, 0}).z, -8.0f, 1e-4f);
    EXPECT_NEAR(c->worldToScreenPoint({5, 1, 0.5f}).z, 0.0f, 1e-4f); // Beside the eye: on the camera plane.
    EXPECT_GT(c->worldToScreenPoint({7, 1, 0}).z, 0.0f);
}

TEST_F(CameraTest, TurnedCamerasFollowTheEulerConvention) {
    // Positive yaw turns +Z toward +X; positive pitch tilts +Z toward -Y.
    struct Case {
        // A yaw of 90 turns the camera's right from +X to -Z, which is why the first case has its
        // right-hand point at z -1.
        Vec3 euler;
        Vec3 ahead;      ///< A world point that must land in the middle of the screen.
        Vec3 rightSide;  ///< A world point that must land right of the middle.
    } cases[] = {
        {{0, 90, 0}, {10, 0, 0}, {10, 0, -1}},
        {{0, -90, 0}, {-10, 0, 0}, {-10, 0, 1}},
        {{90, 0, 0}, {0, -10, 0}, {1, -10, 0}},
        {{0, 180, 0}, {0, 0, -10}, {-1, 0, -10}},
    };
    for (const Case& k : cases) {
        Camera*    c = at(Vec3(0.0f), k.euler);
        const Vec3 a = c->worldToScreenPoint(k.ahead);
        EXPECT_NEAR(a.x, 400.0f, 0.01f) << describe(k.euler);
        EXPECT_NEAR(a.y, 300.0f, 0.01f) << describe(k.euler);
        EXPECT_NEAR(a.z, 10.0f, 1e-4f) << describe(k.euler);
        // One unit sideways at depth 10 is about 52 pixels, so the half pixel margin merely rules
        // out rounding.
        EXPECT_GT(c->worldToScreenPoint(k.rightSide).x, 400.5f) << describe(k.euler);
    }
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughTheWorldAndRaysHitThePoint) {
    struct Case {
        Vec3  position, euler;
        Vec4  rect;
        float fieldOfView;
        Vec3  world;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}, 60, {1.5f, -2, 12}},
        {{3, 4, -5}, {20, 135, 0}, {0, 0, 1, 1}, 45, {-4, 1, -12}},
        {{0, 50, 0}, {60, 30, 10}, {0.5f, 0.25f, 0.5f, 0.5f}, 75, {20, 10, 25}},
        {{-8, 2, 9}, {-10, -60, 0}, {0, 0, 0.3f, 1}, 30, {-20, 5, 18}},
    };
    for (const Case& k : cases) {
        Camera* c      = at(k.position, k.euler);
        // The rect is in fractions of the screen: {0.5, 0.25, 0.5, 0.5} covers 400 x 300 pixels
        // starting at (400, 150).
        c->rect        = k.rect;
        c->fieldOfView = k.fieldOfView;
        const Vec3 s   = c->worldToScreenPoint(k.world);
        // The later check that the point lies ahead of the ray's origin makes sense just for
        // points in front of the camera.
        ASSERT_GT(s.z, 0.0f) << "the case's point must be in front";

        // The z of a screen point carries its depth, and this is what makes the way back to one
        // world point unique.
        const Vec3 back = c->screenToWorldPoint(s);
        EXPECT_LT(glm::distance(back, k.world), 1e-3f) << describe(k.world);

        // Dropping the depth leaves a whole line of world points, so the ray is tested for passing
        // through the point.
        const Ray  ray     = c->screenPointToRay(Vec2(s));
        const Vec3 toPoint = k.world - ray.origin;
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // Because the direction has length 1, the length of this cross product is the distance
        // from the point to the ray's line.
        EXPECT_LT(glm::length(glm::cross(toPoint, ray.direction)), 1e-3f) << "the ray misses the point";
        // The line also runs backwards from the origin, so the side has to be checked separately.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f) << "the point lies behind the ray";
        EXPECT_NEAR(c->worldToScreenPoint(ray.origin).z, c->nearClipPlane, 1e-4f) << "rays start on the near plane";
    }
}

TEST_F(CameraTest, AViewportRectPlacesTheCentreInsideIt) {
    Camera* c = at(Vec3(0.0f), Vec3(0.0f));
    c->rect   = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(c->pixelRect(), Vec4(400, 0, 400, 300));
    const Vec3 s = c->worldToScreenPoint({0, 0, 10});
    // The centre is that of the rect, not of the screen: 400 + 400 / 2 = 600 across and 300 / 2 =
    // 150 up.
    EXPECT_NEAR(s.x, 600.0f, 0.01f);
    EXPECT_NEAR(s.y, 150.0f, 0.01f);
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = camera({0, 0, 0}, {0, 0, 1}, false);
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is never the main one";

    Camera* first  = camera({0, 0, 0}, {0, 0, 1});
    Camera* second = camera({0, 0, 0}, {0, 0, 1});
    // When two cameras qualify, the one created first wins.
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->object().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The first camera takes over again once enabled, so the answer follows the current state and
    // is not settled once.
    first->setEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    EXPECT_NE(Camera::main(), untagged);
}

TEST_F(CameraTest, AllCamerasAreTheEnabledOnesInDepthOrder) {
    Camera* a = camera({0, 0, 0}, {0, 0, 1});
    Camera* b = camera({0, 0, 0}, {0, 0, 1}, false);
    Camera* c = camera({0, 0, 0}, {0, 0, 1}, false);
    // The depths give an order unlike that of creation, so a list in creation order would fail.
    // Two of the cameras are untagged, as the tag plays no part here.
    a->depth = 5, b->depth = -1, c->depth = 2;
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c, a}));
    c->setEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a}));
}

} // namespace
} // namespace render_test
