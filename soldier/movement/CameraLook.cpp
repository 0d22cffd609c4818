/*
 * Accumulates the look input into two aimed rotations, yaw for the body and pitch for the camera,
 * and then writes them to the transforms, directly or eased. The aims live apart from the
 * transforms, so easing never feeds back into them and no input is lost while the view catches up.
 */
#include "soldier/movement/CameraLook.h"

#include "soldier/CharacterBehaviour.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <cmath>

namespace soldier {

BOCAGE_REGISTER(CameraLook, engine::Component) {
    t.setting("yClamp", &CameraLook::yClamp, engine::range::kAngle);
    t.setting("smooth", &CameraLook::smooth);
    t.setting("interpolationSpeed", &CameraLook::interpolationSpeed);
}

namespace {

/// Smallest |w| the clamp divides by: a half turn (w = 0) reads as a pitch of ±180°, clamped like any other.
constexpr float kHalfTurnW = 1e-6f;

} // namespace

// Seeds both aims from the present rotations; without this the first LateUpdate would turn body
// and camera to the identity rotation.
void CameraLook::Start() {
    if (CharacterBehaviour* found = soldier::playerCharacter()) playerCharacter = found->ref<CharacterBehaviour>();
    if (CharacterBehaviour* character = playerCharacter.get()) rotationCharacter = character->transform().localRotation();
    rotationCamera = transform().localRotation();
}

engine::Quat CameraLook::clampPitch(const engine::Quat& rotation) const {
    // Scaled so that w is 1, x is tan(pitch / 2).
    const float  w = std::fabs(rotation.w) < kHalfTurnW ? std::copysign(kHalfTurnW, rotation.w) : rotation.w;
    // For a pure pitch of 80° this gives x = tan 40° = 0.839. With a limit of 60° x becomes tan
    // 30° = 0.577, and normalizing restores a unit quaternion.
    engine::Quat q(1.0f, rotation.x / w, rotation.y / w, rotation.z / w);
    float pitch = 2.0f * engine::math::kRad2Deg * std::atan(q.x);
    pitch       = engine::math::clamp(pitch, yClamp.x, yClamp.y);
    q.x         = std::tan(0.5f * engine::math::kDeg2Rad * pitch);
    return glm::normalize(q);
}

void CameraLook::LateUpdate() {
    CharacterBehaviour* character = playerCharacter.get();
    if (!references.allPresent(*this, {{"playerCharacter", character != nullptr}})) return;
    // An unlocked cursor gives zero look, but the aims are still written below, so the view holds
    // still.
    const engine::Vec2 look = character->IsCursorLocked() ? character->GetInputLook() : engine::Vec2(0.0f);

    rotationCharacter = rotationCharacter * engine::math::angleAxis(look.x, engine::axis::kUp);
    // The negated sign makes positive look.y lower the pitch angle, toward yClamp.x. Clamping the
    // aim itself means that input past the limit is not stored up and has no effect when the look
    // reverses.
    rotationCamera    = clampPitch(rotationCamera * engine::math::angleAxis(-look.y, engine::axis::kRight));

    engine::Transform& body = character->transform();
    if (smooth) {
        // Capped at 1 so that a long frame lands on the aim and does not overshoot it.
        const float t = engine::math::clamp01(world().time().deltaTime * interpolationSpeed);
        transform().setLocalRotation(clampPitch(engine::math::slerp(transform().localRotation(), rotationCamera, t)));
        body.setLocalRotation(engine::math::slerp(body.localRotation(), rotationCharacter, t));
    } else {
        transform().setLocalRotation(rotationCamera);
        body.setLocalRotation(rotationCharacter);
    }
}

} // namespace soldier
