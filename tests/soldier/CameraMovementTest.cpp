// The free camera: it starts from its own angles and publishes itself, flies along its own axes
// with the movement keys, and turns with the mouse only while the middle button is held, its
// pitch stopping at straight up or down.

#include "support/WorldFixture.h"

#include "soldier/motion/CameraMovement.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"

namespace soldier_motion_test {
namespace {

using engine::Vec2;
using engine::Vec3;

class FreeCamera : public testing_support::WorldFixture {
protected:
    engine::input::ScriptedBackend& script() { return world.system<engine::input::InputSystem>().scripted(); }
    /// Moves the mouse by `step` pixels in each of `n` frames.
    void dragMouse(Vec2 step, int n) {
        for (int i = 0; i < n; ++i) {
            mouse += step;
            engine::input::ScriptEvent move;
            move.kind     = engine::input::ScriptEvent::Kind::MouseMove;
            move.position = mouse;
            script().queue(move);
            frame();
        }
    }
    void middleButton(bool down) {
        engine::input::ScriptEvent e;
        e.kind        = down ? engine::input::ScriptEvent::Kind::MouseDown : engine::input::ScriptEvent::Kind::MouseUp;
        e.mouseButton = soldier::CameraMovement::kMiddleMouseButton;
        script().queue(e);
        frame();
    }
    Vec2 mouse{640, 360};
};

TEST_F(FreeCamera, ItFliesAlongItsOwnAxesAndTurnsOnlyWithTheMiddleButtonHeld) {
    engine::Object* o = world.createObject("Free camera");
    o->transform().setEulerAngles({-10, 30, 0});
    auto* camera = o->addComponent<soldier::CameraMovement>();
    dragMouse({0, 0}, 1);
    EXPECT_NEAR(camera->pitch, -10, 1e-3f) << "read back as 350, it is 10 degrees up";
    EXPECT_NEAR(camera->yaw, 30, 1e-3f);
    EXPECT_EQ(soldier::CameraMovement::CombatCameraTransform(), &o->transform());

    const Vec3 forward = o->transform().forward();
    script().keyDown(engine::input::KeyCode::W);
    frame(); // the key arrives
    const Vec3 from = o->transform().position();
    frames(30);
    script().keyUp(engine::input::KeyCode::W);
    const Vec3 flown = o->transform().position() - from;
    EXPECT_NEAR(glm::length(flown), camera->MoveSpeed * 30 * kFrame, 1e-2f);
    EXPECT_NEAR(glm::dot(glm::normalize(flown), forward), 1, 1e-4f);

    dragMouse({50, 50}, 5);
    EXPECT_NEAR(camera->yaw, 30, 1e-3f) << "the mouse alone does not turn it";
    middleButton(true);
    dragMouse({50, 50}, 5); // Mouse X and Y read 5 a frame: 10 degrees a frame at 120 deg/s
    EXPECT_NEAR(camera->yaw, 30 + 5 * camera->RotationSpeed * 5 * kFrame, 1e-2f);
    EXPECT_NEAR(camera->pitch, -10 - 5 * camera->RotationSpeed * 5 * kFrame, 1e-2f);
    dragMouse({0, 200}, 5);
    EXPECT_EQ(camera->pitch, -90.0f) << "straight up, no further";
    EXPECT_NEAR(engine::math::deltaAngle(-90, o->transform().eulerAngles().x), 0, 1e-2f) << "and it looks there";
    middleButton(false);
}

} // namespace
} // namespace soldier_motion_test
