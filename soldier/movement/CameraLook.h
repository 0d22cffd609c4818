#pragma once
// The first-person look, on the camera: the look input's yaw turns the soldier's body about the
// up axis and its pitch tilts the camera, which stops at yClamp. Runs after all other frame work
// so that it sees this frame's input and has the last word on the two rotations.

#include "soldier/movement/ReferenceCheck.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace soldier {

class CharacterBehaviour;

class CameraLook : public engine::Component {
    BOCAGE_COMPONENT(CameraLook)
public:
    engine::Vec2 yClamp{-60.0f, 60.0f};  ///< Lowest and highest camera pitch, degrees.
    bool         smooth             = false; ///< Ease both rotations toward the look instead of setting them.
    float        interpolationSpeed = 25; ///< Easing rate when smooth, per second.

    void Start() override;
    void LateUpdate() override;

    /// `rotation` with its pitch about the right axis limited to yClamp; yaw and roll parts kept.
    engine::Quat clampPitch(const engine::Quat& rotation) const;

private:
    engine::Ref<CharacterBehaviour> playerCharacter;
    engine::Quat                    rotationCharacter{1, 0, 0, 0}; ///< The body's aimed rotation.
    engine::Quat                    rotationCamera{1, 0, 0, 0};    ///< The camera's aimed local rotation.
    ReferenceCheck                  references;
};

} // namespace soldier
