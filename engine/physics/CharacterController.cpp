#include "engine/physics/CharacterController.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/CharacterMotor.h"
#include "engine/physics/internal/PhysicsWorld.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

namespace {
/// How long a capsule at rest trusts its ground before it looks again, seconds: long enough to
/// spare a standing soldier's sweeps, short enough that ground taken away is felt at once.
constexpr double kRestCheckInterval = 0.2;

/// A press that moved the capsule less than this found it already settled, metres.
constexpr float kRestSettle = 1e-3f;

bool pressesStraightDown(const Vec3& d) { return d.x == 0 && d.z == 0 && d.y <= 0; }
} // namespace

BOCAGE_REGISTER(CharacterController, Collider) {
    t.setting("height", &CharacterController::height, range::kLength);
    t.setting("radius", &CharacterController::radius, range::kLength);
    t.setting("center", &CharacterController::center, range::kOffset);
    t.setting("stepOffset", &CharacterController::stepOffset, range::kLength);
    t.setting("slopeLimit", &CharacterController::slopeLimit, range::kAngle);
    t.setting("skinWidth", &CharacterController::skinWidth, range::kLength);
    t.setting("minMoveDistance", &CharacterController::minMoveDistance, range::kLength);
}

Collider::ShapeInputs CharacterController::shapeInputs() const {
    return {.center = center, .radius = radius, .height = height};
}

// Upright and unscaled whatever the object's scale.
ShapeDesc CharacterController::makeShape(const Vec3&) const {
    ShapeDesc d;
    d.kind   = ShapeKind::Capsule;
    d.axis   = CapsuleAxis::Y;
    d.center = center;
    d.radius = std::max(radius, physics_detail::kMinCharacterRadius);
    d.height = std::max(height, 2.0f * d.radius);
    return d;
}

Mat4 CharacterController::frame() const { return glm::translate(Mat4(1.0f), transform().position()); }

int CharacterController::move(const Vec3& displacement) {
    if (!isActiveAndEnabled()) return mFlags;
    auto&                  physics = world().system<PhysicsSystem>().detail();
    physics_detail::Slot*  self    = physics.prepareCharacter(*this);
    if (!self) return mFlags;
    Vec3  start = transform().position();
    float dt    = world().time().deltaTime;
    if (glm::length(displacement) < minMoveDistance) {
        mVelocity = Vec3(0.0f);
        return mFlags;
    }
    if (resting(displacement)) {
        mVelocity = Vec3(0.0f);
        return mFlags;
    }
    physics_detail::CharacterMotor motor(physics, *self, *this);
    Vec3 end = motor.move(start + center, displacement, mFlags) - center;
    transform().setPosition(end);
    physics.placeStandalone(*self);
    mVelocity = dt > 0 ? (end - start) / dt : Vec3(0.0f);
    noteRest(displacement, glm::length(end - start));
    return mFlags;
}

// A grounded capsule pressed straight down, as a standing soldier is every frame to keep him on
// the ground, finds the same ground again: it rests where it is until it is moved, reshaped, or
// the rest's time is up and the ground is checked once more.
bool CharacterController::resting(const Vec3& displacement) const {
    return pressesStraightDown(displacement) && isGrounded() && world().time().time < mRestUntil &&
           transform().version() == mRestVersion && center == mRestCenter && height == mRestHeight && radius == mRestRadius;
}

void CharacterController::noteRest(const Vec3& displacement, float moved) {
    const bool rests = pressesStraightDown(displacement) && isGrounded() && moved < kRestSettle;
    mRestUntil       = rests ? world().time().time + kRestCheckInterval : -1;
    mRestVersion     = transform().version();
    mRestCenter      = center;
    mRestHeight      = height;
    mRestRadius      = radius;
}

} // namespace engine
