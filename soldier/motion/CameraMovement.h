#pragma once
// A free-flying camera for looking over a scene away from the soldier: the "Horizontal" and
// "Vertical" axes move it along its right and forward axes, and with the middle mouse button
// held the mouse turns it (pitch kept within ±90°). It publishes its transform as the combat
// camera while it exists.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace soldier {

class CameraMovement : public engine::Component {
    BOCAGE_COMPONENT(CameraMovement)
public:
    static constexpr int kMiddleMouseButton = 2;

    float MoveSpeed     = 100; ///< Metres per second at full axis.
    float RotationSpeed = 120; ///< Degrees per second per unit of mouse axis.
    float pitch = 0, yaw = 0;  ///< Degrees.

    /// The transform of the free camera that started last; null when there is none.
    static engine::Transform* CombatCameraTransform();

    void Start() override;
    void Update() override;
};

} // namespace soldier
