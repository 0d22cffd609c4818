/*
 * Turns calls on the component into operations on its Bullet body, reached through mBody. While
 * that pointer is null, getters fall back to zero or to the Transform, and setters and pushes do
 * nothing. Forces and torques pass through dynamicBody, which filters out kinematic bodies and
 * wakes the rest; the relative and explosion variants first work out a world-space vector and then
 * use the plain ones.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/PhysicsWorld.h"

#include <cmath>

namespace engine {

using physics_detail::toBt;
using physics_detail::toVec;

// The quoted names are independent of the C++ members, so renaming a member does not change them.
BOCAGE_REGISTER(Rigidbody, Component) {
    t.setting("mass", &Rigidbody::mass);
    t.setting("drag", &Rigidbody::drag);
    t.setting("angularDrag", &Rigidbody::angularDrag);
    t.setting("useGravity", &Rigidbody::useGravity);
    t.setting("isKinematic", &Rigidbody::isKinematic);
    t.setting("centerOfMass", &Rigidbody::centerOfMass, range::kOffset);
    t.setting("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    t.setting("solverIterations", &Rigidbody::solverIterations);
    t.setting("collisionDetection", &Rigidbody::collisionDetection);
    t.setting("constraints", &Rigidbody::constraints);
    t.setting("sleepThreshold", &Rigidbody::sleepThreshold);
    t.method("WakeUp", &Rigidbody::wakeUp);
    t.method("Sleep", &Rigidbody::sleep);
}

void Rigidbody::OnEnable() { world().system<PhysicsSystem>().detail().addBody(*this); }

void Rigidbody::OnDisable() {
    // Unlike OnEnable, this tolerates a world without a physics system: there is then nothing to
    // remove the body from.
    if (auto* physics = world().findSystem<PhysicsSystem>()) physics->detail().removeBody(*this);
}

namespace {
/// The body to push, or null when there is none or it is kinematic.
btRigidBody* dynamicBody(physics_detail::Body* b) {
    // Reads the component's own setting, so a change to isKinematic counts from the next push.
    if (!b || b->rigidbody->isKinematic) return nullptr;
    b->world->settleBody(*b);
    // Bullet does not integrate a sleeping body, so without waking it the push would have no
    // effect.
    b->body->activate(true);
    return b->body.get();
}

/// The world inertia tensor times a vector: what turns an angular acceleration into a torque.
btVector3 inertiaTimes(const physics_detail::Body& b, const btVector3& v) {
    const btMatrix3x3& r = b.body->getWorldTransform().getBasis();
    // The inertia is held along the body's own axes, so the vector is turned into them, scaled and
    // turned back; the transpose of a rotation is its inverse. For a body turned 90° about z with
    // inertia (1, 2, 3), the vector (1, 0, 0) lies along the body's y axis and comes out as (2, 0,
    // 0).
    btVector3          local = r.transpose() * v;
    return r * btVector3(local.x() * b.inertia.x, local.y() * b.inertia.y, local.z() * b.inertia.z);
}
} // namespace

Vec3 Rigidbody::velocity() const { return mBody ? toVec(mBody->body->getLinearVelocity()) : Vec3(0.0f); }

void Rigidbody::setVelocity(const Vec3& v) {
    if (!mBody) return;
    mBody->body->setLinearVelocity(toBt(v));
    mBody->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const { return mBody ? toVec(mBody->body->getAngularVelocity()) : Vec3(0.0f); }

void Rigidbody::setAngularVelocity(const Vec3& w) {
    if (!mBody) return;
    Vec3 capped = w;
    // Scales the whole vector so the axis of spin is kept: (0, 14, 0) with a cap of 7 is
    // multiplied by 0.5 to give (0, 7, 0). A negative cap counts as 0 and does not reverse the
    // spin, and the len > 0 test prevents a division by zero in that case.
    if (float len = glm::length(w); len > maxAngularVelocity && len > 0) capped *= std::max(maxAngularVelocity, 0.0f) / len;
    mBody->body->setAngularVelocity(toBt(capped));
    mBody->body->activate(true);
}

Vec3 Rigidbody::position() const {
    if (!mBody) return transform().position();
    // Bullet places a body's origin at its centre of mass, so the object origin is found by
    // stepping back by `com` in the body's frame. An unrotated body at (5, 3, 0) with com (0, 1,
    // 0) gives (5, 2, 0).
    return toVec(mBody->body->getWorldTransform() * toBt(-mBody->com));
}

Quat Rigidbody::rotation() const {
    if (!mBody) return transform().rotation();
    return physics_detail::toQuat(mBody->body->getWorldTransform().getRotation());
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (!mBody) return transform().position();
    return toVec(mBody->body->getWorldTransform().getOrigin());
}

Vec3 Rigidbody::pointVelocity(const Vec3& worldPoint) const {
    if (!mBody) return Vec3(0.0f);
    // Bullet expects the offset from the centre of mass along world axes, not a point in the
    // body's rotated frame.
    return toVec(mBody->body->getVelocityInLocalPoint(toBt(worldPoint) - mBody->body->getWorldTransform().getOrigin()));
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    btRigidBody* b = dynamicBody(mBody);
    if (!b) return;
    btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force: b->applyCentralForce(f); break;
    // Multiplying by mass cancels Bullet's division by it: 2 m/s² on 4 kg is applied as 8 N.
    case ForceMode::Acceleration: b->applyCentralForce(f * mass); break;
    case ForceMode::Impulse: b->applyCentralImpulse(f); break;
    // Setting a velocity directly bypasses Bullet's linear factor, so it is applied here; an axis
    // whose factor is 0 keeps its velocity.
    case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) { addForce(rotation() * localForce, mode); }

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
    btRigidBody* b = dynamicBody(mBody);
    if (!b) return;
    btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force: b->applyTorque(t); break;
    // The rotational counterpart of multiplying by mass: Bullet's inverse inertia cancels it,
    // leaving the requested angular acceleration.
    case ForceMode::Acceleration: b->applyTorque(inertiaTimes(*mBody, t)); break;
    case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor()); break;
    }
}

void Rigidbody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) { addTorque(rotation() * localTorque, mode); }

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
    btRigidBody* b = dynamicBody(mBody);
    if (!b) return;
    btVector3 f   = toBt(force);
    // The lever arm starts at the centre of mass; a push exactly there causes no spin.
    btVector3 rel = toBt(worldPoint) - b->getWorldTransform().getOrigin();
    switch (mode) {
    case ForceMode::Force: b->applyForce(f, rel); break;
    case ForceMode::Acceleration: b->applyForce(f * mass, rel); break;
    case ForceMode::Impulse: b->applyImpulse(f, rel); break;
    // Applied as an impulse, not by setting the velocity, so that the lever arm also turns the
    // body. The centre of mass gains `force` in m/s whatever the mass.
    case ForceMode::VelocityChange: b->applyImpulse(f * mass, rel); break;
    }
}

void Rigidbody::addExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier, ForceMode mode) {
    // Called before the pose is read because it also settles the body; addForce fetches the body
    // again itself.
    if (!dynamicBody(mBody)) return;
    Vec3  target   = worldCenterOfMass();
    float distance = glm::distance(target, center);
    if (radius > 0 && distance > radius) return;
    // Pushing from below the blast lifts what it throws.
    Vec3 from = center - axis::kUp * upwardsModifier;
    Vec3 away = target - from;
    float len = glm::length(away);
    if (len <= 0) return;
    // Falloff uses the distance to the real centre, while the direction comes from the lowered
    // point. For a body 3 m to the side, with radius 6, upwardsModifier 3 and force 10, the
    // falloff is 0.5, giving a push of 5 at 45° upwards.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    addForce(away / len * (force * falloff), mode);
}

void Rigidbody::movePosition(const Vec3& p) {
    // Only records the target, replacing an earlier one; position() still reports the Bullet
    // body's current pose.
    if (mBody) mBody->movePosition = p;
}

void Rigidbody::moveRotation(const Quat& q) {
    if (mBody) mBody->moveRotation = q;
}

bool Rigidbody::isSleeping() const { return mBody && !mBody->body->isActive(); }

void Rigidbody::sleep() {
    if (!mBody || mBody->kinematic) return;
    // The velocities are cleared first, otherwise the body would resume its old motion on waking.
    mBody->body->setLinearVelocity(btVector3(0, 0, 0));
    mBody->body->setAngularVelocity(btVector3(0, 0, 0));
    mBody->body->setActivationState(ISLAND_SLEEPING);
    mBody->world->noteSleeper();
}

void Rigidbody::wakeUp() {
    if (mBody && !mBody->kinematic) mBody->body->activate(true);
}

} // namespace engine
