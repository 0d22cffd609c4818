/*
 * Plays the stance's bob curves by distance walked instead of time. Each Tick adds the frame's
 * ground distance to mDistance, evaluates the location and rotation curves there, scales them by
 * speed and passes them with their springs to drive.
 */
#include "soldier/motion/BobMotion.h"

#include "soldier/motion/FeelPreset.h"
#include "soldier/movement/MovementBehaviour.h"

#include "engine/core/Math.h"

#include <glm/geometric.hpp>

namespace soldier {

BOCAGE_REGISTER(BobMotion, Motion) { t.setting("fullSpeed", &BobMotion::fullSpeed, engine::SettingRange{0.01, 1000}); }

void BobMotion::Tick() {
    if (!typeIsValid()) return;
    MovementBehaviour* move  = movement();
    const FeelState*   state = feelState();
    if (!references.allPresent(*this, {{"movement", move != nullptr}, {"arms animator and FeelManager preset", state != nullptr}}))
        return;
    const engine::Vec3 velocity = move->GetVelocity();
    // Vertical speed is left out, and in the air the speed is 0, so the distance stands still and
    // the target offsets become zero.
    const float        speed    = move->IsGrounded() ? glm::length(engine::Vec2(velocity.x, velocity.z)) : 0.0f;
    mDistance += double(speed * deltaTime());
    // With fullSpeed 4, a speed of 2 gives 0.5 and a speed of 6 is capped at 1.
    const float    size = engine::math::clamp01(speed / fullSpeed);
    const ACurves& bob  = state->bobCurves;
    const float    at   = float(mDistance);
    drive(evaluateCurves(bob.locationCurves, at) * (bob.locationMultiplier * size), bob.locationSpring,
          evaluateCurves(bob.rotationCurves, at) * (bob.rotationMultiplier * size), bob.rotationSpring);
}

} // namespace soldier
