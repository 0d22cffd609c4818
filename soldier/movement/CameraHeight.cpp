/*
 * Keeps the camera holder at eye height by easing `height` toward a share of the capsule's current
 * height. Movement changes the capsule's height in one step when crouching, and the easing here
 * spreads that step over several frames.
 */
#include "soldier/movement/CameraHeight.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"

namespace soldier {

BOCAGE_REGISTER(CameraHeight, engine::Component) {
    t.setting("interpolationSpeed", &CameraHeight::interpolationSpeed);
    t.setting("height", &CameraHeight::height, engine::range::kLength);
    t.setting("holder", &CameraHeight::holder);
    t.setting("controller", &CameraHeight::controller);
}

void CameraHeight::Awake() {
    if (!holder.wasSet()) holder = object().ref();
    if (!controller.wasSet())
        if (auto* found = object().getComponentInParent<engine::CharacterController>(true))
            controller = found->ref<engine::CharacterController>();
}

void CameraHeight::Update() {
    engine::Object*              raised  = holder.get();
    engine::CharacterController* capsule = controller.get();
    if (!references.allPresent(*this, {{"holder", raised != nullptr}, {"controller", capsule != nullptr}})) return;
    // A capsule of 2 m gives a target of 1.8 m. At speed 12 and a frame of 1/60 s the factor is
    // 0.2, so each frame closes a fifth of the remaining gap.
    height = engine::math::lerp(height, capsule->height * kEyeShare, world().time().deltaTime * interpolationSpeed);
    // Replaces the whole local position, so a sideways offset set on the holder does not survive.
    raised->transform().setLocalPosition(engine::axis::kUp * height);
}

} // namespace soldier
