/*
 * Flies a free camera from the input axes and publishes it through gCombatCamera, which all
 * instances share, so the last one started replaces the others. Start also takes pitch and yaw
 * from the placed rotation, and Update changes them from there while the middle button is held.
 */
#include "soldier/motion/CameraMovement.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace soldier {

BOCAGE_REGISTER(CameraMovement, engine::Component) {
    t.setting("MoveSpeed", &CameraMovement::MoveSpeed);
    t.setting("RotationSpeed", &CameraMovement::RotationSpeed);
}

namespace {
engine::Ref<engine::Object> gCombatCamera;
}

engine::Transform* CameraMovement::CombatCameraTransform() {
    engine::Object* camera = gCombatCamera.get();
    return camera ? &camera->transform() : nullptr;
}

void CameraMovement::Start() {
    gCombatCamera            = object().ref();
    // A pitch read back as 350 becomes -10; left at 350, the first turn in Update would clamp it
    // to 90.
    const engine::Vec3 euler = transform().eulerAngles();
    // Euler angles read back in [0, 360); a camera tilted up starts at a negative pitch.
    pitch = engine::math::deltaAngle(0, euler.x);
    yaw   = euler.y;
}

void CameraMovement::Update() {
    const engine::Time& time = world().time();
    engine::Transform&  self = transform();
    // Movement uses scaled time and stops with the game clock, while turning below uses unscaled
    // time and keeps working.
    self.setPosition(self.position() + (self.right() * engine::input::axisRaw("Horizontal") +
                                        self.forward() * engine::input::axisRaw("Vertical")) *
                                           (MoveSpeed * time.deltaTime));
    if (!engine::input::mouseButton(kMiddleMouseButton)) return;
    yaw += RotationSpeed * engine::input::axis("Mouse X") * time.unscaledDeltaTime;
    pitch = engine::math::clamp(pitch - RotationSpeed * engine::input::axis("Mouse Y") * time.unscaledDeltaTime, -90.0f, 90.0f);
    self.setEulerAngles({pitch, yaw, 0});
}

} // namespace soldier
