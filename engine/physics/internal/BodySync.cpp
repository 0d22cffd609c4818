// Bullet's bodies kept in step with the Rigidbody components: their compounds, mass, settings
// and poses.

#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kMinInertia      = 1e-6f;  ///< kg·m², keeps thin shapes from locking an axis.
constexpr float kMinChildVolume  = 1e-9f;  ///< m³, so that flat shapes still take a share of the mass.
constexpr float kPoseTolerance   = 1e-5f;  ///< Metres (and quaternion units) below which a child has not moved.
constexpr float kCcdRadiusShare  = 0.8f;   ///< Swept sphere radius as a share of the body's smallest half extent.
constexpr float kEmptyBodyRadius = 0.5f;   ///< Inertia of a body without colliders is that of this sphere, metres.

bool samePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < kPoseTolerance * kPoseTolerance &&
           std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < kPoseTolerance;
}

} // namespace

void PhysicsWorld::applyMass(Body& b) {
    if (b.kinematic) b.body->setMassProps(0, btVector3(0, 0, 0));
    else b.body->setMassProps(std::max(b.mass, kMinInertia), toBt(b.inertia));
    b.body->updateInertiaTensor();
}

void PhysicsWorld::rebuildBody(Body& b) {
    b.shapeDirty      = false;
    Rigidbody&       rb = *b.rigidbody;
    btCompoundShape& c  = *b.compound;
    while (c.getNumChildShapes() > 0) c.removeChildShapeByIndex(c.getNumChildShapes() - 1);
    std::sort(b.children.begin(), b.children.end(), [](const Slot* x, const Slot* y) { return x->id < y->id; });

    btTransform frame = objectFrame(rb.transform());
    btTransform inv   = frame.inverse();
    float       total = 0;
    Vec3        weighted(0.0f);
    b.layerBits = 0;
    std::vector<float> volumes;
    for (Slot* s : b.children) {
        s->local   = inv * toBt(s->collider->frame());
        s->version = s->collider->transform().version();
        // A child too big, or too far out, for Bullet's trees weighs nothing in the body's balance.
        const btVector3 at     = (s->local * s->shapeOffset).getOrigin();
        const float     volume = shape::volume(s->applied);
        const bool      usable = usablePoint(at) && std::isfinite(volume);
        const float     v      = usable ? std::max(volume, kMinChildVolume) : 0.0f;
        volumes.push_back(v);
        if (usable) weighted += toVec(at) * v;
        total += v;
        b.layerBits |= 1u << s->layer;
    }
    b.com = rb.centerOfMass ? *rb.centerOfMass : (total > 0 ? weighted / total : Vec3(0.0f));

    // Inertia of every child about the centre of mass, in the body frame; the body keeps its diagonal.
    btTransform toCom = offsetBy(-b.com);
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    float       mass = std::max(rb.mass, kMinInertia);
    for (size_t i = 0; i < b.children.size(); ++i) {
        Slot*       s  = b.children[i];
        btTransform ct = toCom * s->local * s->shapeOffset;
        if (!usablePoint(ct.getOrigin())) {
            // Kept out of the compound's tree: held at the body's centre, where the filters let it meet nothing.
            reportUnusableShape(*s, "sits too far from its body, or at a position that is not finite");
            s->hasGeometry = false;
            ct             = btTransform::getIdentity();
        }
        c.addChildShape(ct, s->shape.get());
        s->childIndex = int(i);
        float     m   = total > 0 ? mass * volumes[i] / total : 0.0f;
        btVector3 diag;
        s->shape->calculateLocalInertia(m, diag);
        const btMatrix3x3& r = ct.getBasis();
        btMatrix3x3        d(diag.x(), 0, 0, 0, diag.y(), 0, 0, 0, diag.z());
        btMatrix3x3        rotated = r * d * r.transpose();
        btVector3          o       = ct.getOrigin();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                tensor[row][col] += rotated[row][col] + m * ((row == col ? o.length2() : 0.0f) - o[row] * o[col]);
    }
    if (b.children.empty()) {
        c.addChildShape(btTransform::getIdentity(), &mPlaceholder);
        float moment = 0.4f * mass * kEmptyBodyRadius * kEmptyBodyRadius;
        tensor       = btMatrix3x3(moment, 0, 0, 0, moment, 0, 0, 0, moment);
    }
    b.inertia = glm::max(Vec3(tensor[0][0], tensor[1][1], tensor[2][2]), Vec3(kMinInertia));
    c.recalculateLocalAabb();
    // One collider centred on the centre of mass needs no compound around it, which saves Bullet
    // a level of dispatch in every contact and query.
    b.direct = b.children.size() == 1 && samePose(c.getChildTransform(0), btTransform::getIdentity());
    b.body->setCollisionShape(b.direct ? c.getChildShape(0) : &c);
    applyMass(b);

    btTransform pose = frame * offsetBy(b.com);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.version = rb.transform().version();
    updateSweptRadius(b);
    if (b.inWorld) {
        mDynamics->updateSingleAabb(b.body.get());
        // Cached pairs were judged with the old children.
        mDynamics->getPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(), mDispatcher.get());
    }
    for (auto& j : mJoints)
        if (j->a == &b || j->b == &b) j->dirty = true;
}

void PhysicsWorld::applyBodySettings(Body& b) {
    Rigidbody&   rb   = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.isKinematic != b.kinematic || !b.inWorld) {
        if (b.inWorld) mDynamics->removeRigidBody(&body);
        b.inWorld   = false;
        b.kinematic = rb.isKinematic;
        int flags   = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (b.kinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setActivationState(DISABLE_DEACTIVATION);
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        } else {
            body.setCollisionFlags(flags);
            body.forceActivationState(ACTIVE_TAG);
        }
        b.shapeDirty = true;
    }
    if (rb.mass != b.mass || rb.centerOfMass != b.centerOfMass) {
        b.mass         = rb.mass;
        b.centerOfMass = rb.centerOfMass;
        b.shapeDirty   = true;
    }
    Vec3 g = rb.useGravity ? mGravity : Vec3(0.0f);
    if (g != b.gravity) {
        b.gravity = g;
        body.setGravity(toBt(g));
    }
    // Frozen axes, and every axis under infinite drag, do not move at all.
    auto free = [&](int bit, float drag) { return ((rb.constraints & bit) || std::isinf(drag)) ? 0.0f : 1.0f; };
    btVector3 linear(free(freeze::kPositionX, rb.drag), free(freeze::kPositionY, rb.drag), free(freeze::kPositionZ, rb.drag));
    btVector3 angular(free(freeze::kRotationX, rb.angularDrag), free(freeze::kRotationY, rb.angularDrag),
                      free(freeze::kRotationZ, rb.angularDrag));
    if (linear != b.linearFactor || angular != b.angularFactor) {
        b.linearFactor  = linear;
        b.angularFactor = angular;
        body.setLinearFactor(linear);
        body.setAngularFactor(angular);
    }
    if ((rb.collisionDetection == CollisionDetectionMode::Discrete) != (b.sweptRadius == 0)) updateSweptRadius(b);
    if (rb.sleepThreshold != b.sleepThreshold) {
        b.sleepThreshold = rb.sleepThreshold;
        float speed      = std::sqrt(2.0f * std::max(rb.sleepThreshold, 0.0f));
        body.setSleepingThresholds(speed, speed);
    }
}

void PhysicsWorld::placeBody(Body& b, bool withVelocity) {
    btRigidBody& body   = *b.body;
    btTransform  target = objectFrame(b.rigidbody->transform()) * offsetBy(b.com);
    body.setWorldTransform(target);
    // Bullet gives a kinematic body the velocity that carries it from its last pose to this one;
    // a teleport keeps no last pose, so it moves nothing it meets.
    if (!b.kinematic || !withVelocity) body.setInterpolationWorldTransform(target);
    if (!b.kinematic) body.activate(true);
    if (b.inWorld) mDynamics->updateSingleAabb(&body);
    b.version = b.rigidbody->transform().version();
}

void PhysicsWorld::syncBodies(bool forStep) {
    for (Body* bp : mBodyOrder) {
        Body&      b  = *bp;
        Rigidbody& rb = *b.rigidbody;
        applyBodySettings(b);
        Transform& t     = rb.transform();
        bool       moved = false;
        if (forStep && (b.movePosition || b.moveRotation)) {
            t.setPositionAndRotation(b.movePosition.value_or(t.position()), b.moveRotation.value_or(t.rotation()));
            b.movePosition.reset();
            b.moveRotation.reset();
            moved = true;
        }
        if (b.shapeDirty) {
            rebuildBody(b);
        } else if (t.version() != b.version) {
            placeBody(b, moved);
        }
        // Colliders on child objects that moved relative to the body (a turning turret).
        bool        reshaped = false;
        btTransform inv      = objectFrame(t).inverse();
        for (Slot* s : b.children) {
            if (s->collider->transform().version() == s->version) continue;
            s->version        = s->collider->transform().version();
            btTransform local = inv * toBt(s->collider->frame());
            if (samePose(local, s->local)) continue;
            s->local = local;
            if (b.direct) {
                b.shapeDirty = true; // Off the centre of mass now: back into a compound.
                continue;
            }
            b.compound->updateChildTransform(s->childIndex, offsetBy(-b.com) * local * s->shapeOffset, false);
            reshaped = true;
        }
        if (b.shapeDirty) rebuildBody(b);
        if (reshaped && !b.direct) {
            b.compound->recalculateLocalAabb();
            if (b.inWorld) mDynamics->updateSingleAabb(b.body.get());
        }
        if (!b.inWorld) {
            mDynamics->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            b.inWorld = true;
        }
        if (forStep) {
            // Infinite drag locks: nothing of the old motion survives into the step.
            if (std::isinf(rb.drag)) b.body->setLinearVelocity(btVector3(0, 0, 0));
            if (std::isinf(rb.angularDrag)) b.body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
}

QueryIndex& PhysicsWorld::queryIndex() {
    if (!mBodyIndexDirty) return mQueryIndex;
    mBodyIndexDirty = false;
    for (Body* b : mBodyOrder) {
        if (!b->inWorld) {
            mQueryIndex.remove(b->queryLeaf);
            continue;
        }
        btVector3 lo, hi;
        boundsOf(*b->body, lo, hi);
        if (!b->queryLeaf.node) mQueryIndex.insert(b->queryLeaf, QueryIndex::kBodyTree, *b->body, lo, hi);
        else mQueryIndex.move(b->queryLeaf, lo, hi);
    }
    return mQueryIndex;
}

void PhysicsWorld::updateSweptRadius(Body& b) {
    b.sweptRadius = 0;
    if (b.rigidbody->collisionDetection == CollisionDetectionMode::Discrete || b.children.empty()) return;
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 e   = (hi - lo) * 0.5f;
    b.sweptRadius = std::max(std::min({e.x(), e.y(), e.z()}), kMinInertia) * kCcdRadiusShare;
}

void PhysicsWorld::settleBody(Body& b) {
    if (hasPending()) flushStructure();
    mBodyIndexDirty = true;
    applyBodySettings(b);
    if (b.shapeDirty) rebuildBody(b);
    if (!b.inWorld) {
        mDynamics->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        b.inWorld = true;
    }
}

} // namespace engine::physics_detail
