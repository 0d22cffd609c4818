#pragma once
// Eye height: the camera holder rises and sinks with the soldier's capsule, easing toward 0.9 of
// its height, so crouching and standing up lower and raise the view smoothly.

#include "soldier/movement/ReferenceCheck.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class CharacterController;
class Object;
} // namespace engine

namespace soldier {

class CameraHeight : public engine::Component {
    BOCAGE_COMPONENT(CameraHeight)
public:
    /// Eye height as a share of the capsule's height.
    static constexpr float kEyeShare = 0.9f;

    float interpolationSpeed = 12;   ///< Easing rate, per second.
    float height             = 1.8f; ///< Current eye height above the soldier's origin, metres.
    engine::Ref<engine::Object>              holder;     ///< What is raised; this object when unset.
    engine::Ref<engine::CharacterController> controller; ///< The soldier's capsule; the nearest above when unset.

    void Awake() override;
    void Update() override;

private:
    ReferenceCheck references;
};

} // namespace soldier
