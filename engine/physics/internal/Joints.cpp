// Hinge joints as Bullet 6-DOF spring constraints: the hinge turns about the constraint's X axis;
// the connected body (or the world) is Bullet's body A, the joint's own body is body B. Bullet
// measures that angle against the turn of B about the axis, so every angle and speed handed to it
// changes sign.

#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"

#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr int   kHingeDof      = 3; ///< Bullet numbers the angular axes 3..5; the hinge is the first.
constexpr float kMinAxisLength = 1e-6f;

float radians(float degrees) { return degrees * 3.14159265358979f / 180.0f; }

} // namespace

void PhysicsWorld::releaseJoint(Joint& j) {
    if (j.inWorld) {
        mDynamics->removeConstraint(j.constraint.get());
        if (j.a) --j.a->joints;
        if (j.b) --j.b->joints;
    }
    j.inWorld = false;
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsWorld::buildJoint(Joint& j) {
    releaseJoint(j);
    HingeJoint& h = *j.hinge;
    if (h.mBroken) return;
    auto        of = [&](Rigidbody* rb) -> Body* {
        auto it = rb ? mBodies.find(rb) : mBodies.end();
        return it == mBodies.end() ? nullptr : it->second.get();
    };
    Body* own   = of(h.object().getComponent<Rigidbody>());
    Body* other = of(h.connectedBody.get());
    if (!own || own->shapeDirty || (h.connectedBody && (!other || other->shapeDirty))) return; // Tried again next step.
    j.dirty = false;

    Vec3 axis = glm::length(h.axis) > kMinAxisLength ? glm::normalize(h.axis) : axis::kRight;
    // The joint frame in the own object's frame: at the anchor, its X along the hinge axis.
    btTransform jointInObject(shortestArcQuat(btVector3(1, 0, 0), toBt(axis)), toBt(h.anchor));
    btTransform ownFrame   = objectFrame(h.transform());
    btTransform jointWorld = ownFrame * jointInObject;
    btTransform frameInB   = btTransform(btQuaternion::getIdentity(), toBt(-own->com)) * jointInObject;

    btTransform frameInA;
    btRigidBody* bodyA;
    if (other) {
        btTransform otherFrame = objectFrame(other->rigidbody->transform());
        if (h.autoConfigureConnectedAnchor) h.connectedAnchor = toVec(otherFrame.invXform(jointWorld.getOrigin()));
        btTransform jointInOther(otherFrame.getRotation().inverse() * jointWorld.getRotation(), toBt(h.connectedAnchor));
        frameInA = btTransform(btQuaternion::getIdentity(), toBt(-other->com)) * jointInOther;
        bodyA    = other->body.get();
    } else {
        if (h.autoConfigureConnectedAnchor) h.connectedAnchor = toVec(jointWorld.getOrigin());
        frameInA = btTransform(jointWorld.getRotation(), toBt(h.connectedAnchor));
        bodyA    = &btTypedConstraint::getFixedBody();
    }
    j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*bodyA, *own->body, frameInA, frameInB, RO_XYZ);
    j.constraint->setLinearLowerLimit(btVector3(0, 0, 0));
    j.constraint->setLinearUpperLimit(btVector3(0, 0, 0));
    j.constraint->setJointFeedback(nullptr);
    j.a = other;
    j.b = own;
    mDynamics->addConstraint(j.constraint.get(), !h.enableCollision);
    j.inWorld = true;
    if (j.a) ++j.a->joints;
    ++j.b->joints;
    own->body->activate(true);
    if (other) other->body->activate(true);
}

void PhysicsWorld::updateJoint(Joint& j, float dt) {
    if (!j.inWorld) return;
    HingeJoint&                     h = *j.hinge;
    btGeneric6DofSpring2Constraint& c = *j.constraint;
    // Lower above upper leaves the hinge free; the two other turns are locked.
    if (h.useLimits) {
        c.setAngularLowerLimit(btVector3(-radians(h.limits.max), 0, 0));
        c.setAngularUpperLimit(btVector3(-radians(h.limits.min), 0, 0));
    } else {
        c.setAngularLowerLimit(btVector3(1, 0, 0));
        c.setAngularUpperLimit(btVector3(-1, 0, 0));
    }
    c.enableSpring(kHingeDof, h.useSpring);
    if (h.useSpring) {
        c.setStiffness(kHingeDof, std::max(h.spring.spring, 0.0f));
        c.setDamping(kHingeDof, std::max(h.spring.damper, 0.0f));
        c.setEquilibriumPoint(kHingeDof, -radians(h.spring.targetPosition));
    }
    bool drive = h.useMotor;
    if (drive && h.motor.freeSpin) {
        // A free-spinning motor only pushes toward its target speed, never holds a faster hinge back.
        float speed = h.velocity();
        drive       = h.motor.targetVelocity >= 0 ? speed < h.motor.targetVelocity : speed > h.motor.targetVelocity;
    }
    c.enableMotor(kHingeDof, drive);
    if (drive) {
        c.setTargetVelocity(kHingeDof, -radians(h.motor.targetVelocity));
        c.setMaxMotorForce(kHingeDof, std::max(h.motor.force, 0.0f));
    }
    // Bullet breaks a constraint when one row's impulse over a step reaches the threshold.
    c.setBreakingImpulseThreshold(std::min(h.breakForce, h.breakTorque) * dt);
    if (drive) j.b->body->activate();
}

void PhysicsWorld::checkBrokenJoints() {
    std::vector<Ref<HingeJoint>> broken;
    for (auto& j : mJoints)
        if (j->inWorld && !j->constraint->isEnabled()) {
            releaseJoint(*j);
            j->hinge->mBroken = true;
            broken.push_back(j->ref);
        }
    for (const Ref<HingeJoint>& r : broken) {
        HingeJoint* h = r.get();
        if (!h) continue;
        float                   force = h->breakForce;
        std::vector<Component*> components;
        for (const auto& c : h->object().components()) components.push_back(c.get());
        for (Component* c : components) c->OnJointBreak(force);
        if (HingeJoint* still = r.get()) still->world().destroy(*still);
    }
}

} // namespace engine::physics_detail
