// Which mesh renderers the cameras see, worked out every frame without any GL context, so a
// headless battle can ask isVisible too.

#include "render/SceneBuilder.h"

namespace render_test {
namespace {

// Each test gets its own scene and its own camera, so visibility left over from one case cannot
// reach the next.
class VisibilityTest : public SceneFixture {
protected:
    // The 640 by 480 screen fixes a 4:3 aspect ratio, which the sideways cases depend on. The far
    // plane at 100 is what separates the box at depth 120 from the one at 100.
    void SetUp() override {
        screen::set(640, 480);
        eye = camera({0, 0, 0}, {0, 0, 1});
        eye->farClipPlane = 100.0f;
    }
    MeshRenderer* boxAt(const Vec3& p, const Vec3& scale = Vec3(1.0f)) {
        return meshObject("Box", shapes::box(), material(Color(1.0f)), p, Vec3(0.0f), scale);
    }
    Camera* eye = nullptr;
};

// All boxes share one scene and one frame, so each result must hold with the others present. Two
// cases have centres on or outside the volume and still count: the depth scale of 4 lets the box
// at 100 reach back across the far plane, and the scale of 20 at -5 brings its front past the
// camera. A test of centres alone would fail them.
TEST_F(VisibilityTest, BoxesAreVisibleOnlyInsideTheViewVolume) {
    struct Case {
        const char* what;
        Vec3        position;
        Vec3        scale;
        bool        visible;
    } cases[] = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"past the far plane", {0, 0, 120}, {1, 1, 1}, false},
        {"straddling the far plane", {0, 0, 100}, {1, 1, 4}, true},
        {"far off to the side", {50, 0, 10}, {1, 1, 1}, false},
        {"just inside the left edge", {-8.0f, 0, 10}, {1, 1, 1}, true},
        {"centre behind, but reaching in front", {0, 0, -5}, {1, 1, 20}, true},
        {"above the top edge", {0, 20, 10}, {1, 1, 1}, false},
    };
    std::vector<MeshRenderer*> boxes;
    for (const Case& k : cases) boxes.push_back(boxAt(k.position, k.scale));
    frame();
    for (size_t i = 0; i < boxes.size(); ++i) EXPECT_EQ(boxes[i]->isVisible(), cases[i].visible) << cases[i].what;
    EXPECT_FALSE(world.system<RenderSystem>().hasTarget()) << "culling needs no GL";
}

// One box stays put while a single condition changes at a time. Each change is followed by
// frame(), because visibility is worked out per frame.
TEST_F(VisibilityTest, VisibilityFollowsTheCamerasAndTheEnabledFlags) {
    MeshRenderer* box = boxAt({0, 0, -10});
    frame();
    EXPECT_FALSE(box->isVisible());

    eye->transform().setEulerAngles({0, 180, 0});
    frame();
    EXPECT_TRUE(box->isVisible()) << "turned round, the camera sees it";

    box->setEnabled(false);
    frame();
    EXPECT_FALSE(box->isVisible()) << "a disabled renderer is never visible";
    // Enabled again before the camera goes off, so the next false result can come only from the
    // camera.
    box->setEnabled(true);

    eye->setEnabled(false);
    frame();
    EXPECT_FALSE(box->isVisible()) << "no enabled camera sees anything";

    Camera* rear = camera({0, 0, 0}, {0, 0, -1}, false);
    frame();
    EXPECT_TRUE(box->isVisible()) << "any enabled camera counts, not only the main one";
    EXPECT_EQ(world.system<RenderSystem>().stats().visibleMeshes, 1);
    // Switches off the whole object rather than the component, the other way a camera can stop
    // counting.
    rear->object().setActive(false);
    frame();
    EXPECT_FALSE(box->isVisible());
}

// No frame runs here, so the bounds have to come from the transform itself. A quarter turn about Y
// swaps the X and Z extents, (4, 1, 1) becoming (1, 1, 4), and the tolerance absorbs the rounding
// of the rotation.
TEST_F(VisibilityTest, WorldBoundsFollowTheTransform) {
    MeshRenderer* box = meshObject("Turned", shapes::box({4, 1, 1}), material(Color(1.0f)), {5, 0, 5}, {0, 90, 0});
    const Bounds  b   = box->bounds();
    EXPECT_LT(glm::distance(b.center, Vec3(5, 0, 5)), 1e-4f);
    EXPECT_LT(glm::distance(b.size(), Vec3(1, 1, 4)), 1e-4f) << describe(b.size());
}

} // namespace
} // namespace render_test
