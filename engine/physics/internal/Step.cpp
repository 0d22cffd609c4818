// One physics step: bring Bullet up to date, step it, apply drag and continuous detection, write
// the poses back and report the contacts.

#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Contacts.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/ShapeBuilder.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

/// Exponential decay of a speed under drag `k` (1/s) over `dt`; infinite drag stops it.
float dragFactor(float k, float dt) {
    if (std::isinf(k)) return 0.0f;
    return k > 0 ? std::exp(-k * dt) : 1.0f;
}

} // namespace

void PhysicsWorld::clampFastMotion(Body& b) {
    if (b.sweptRadius <= 0 || b.children.empty()) return;
    btTransform& pose = b.body->getWorldTransform();
    btVector3    from = b.preOrigin, to = pose.getOrigin();
    if ((to - from).length() <= b.sweptRadius) return; // Discrete detection cannot miss this.
    QueryFilter f;
    f.layers     = LayerMask::all();
    f.asCollider = b.children.front();
    btSphereShape probe(b.sweptRadius);
    SweepHit      hit = sweep(probe, btTransform(pose.getRotation(), from), btTransform(pose.getRotation(), to), f);
    if (!hit.hit) return;
    // Stop where the probe meets the surface; the next step's contacts take it from there.
    pose.setOrigin(from.lerp(to, hit.fraction));
    b.body->setInterpolationWorldTransform(pose);
    b.touching = true;
}

void PhysicsWorld::syncSlots() {
    // Scenery marked static is looked at only when something static changed since the last sync;
    // otherwise only the other colliders are walked.
    const bool staticChanged = Transform::staticChanges() != mStaticChangesSeen;
    if (staticChanged || mWalkListDirty) {
        mStaticChangesSeen = Transform::staticChanges();
        mWalkListDirty     = false;
        mNonStaticSlots.clear();
        for (auto& sp : mSlots)
            if (sp && sp->collider && !sp->collider->object().isStatic()) mNonStaticSlots.push_back(sp.get());
    }
    gatherMoverLayers();
    if (staticChanged) {
        for (auto& sp : mSlots)
            if (sp && sp->collider) syncSlot(*sp);
        return;
    }
    for (Slot* s : mNonStaticSlots) syncSlot(*s);
}

void PhysicsWorld::syncSlot(Slot& s) {
    if (std::find(mPendingSlots.begin(), mPendingSlots.end(), &s) != mPendingSlots.end()) return;
    Collider& c = *s.collider;
    if (c.transform().parent() != s.parent) mOwnershipDirty = true;
    bool trigger = c.isTrigger && !s.character;
    int  layer   = c.object().layer();
    // The collider keeps its geometry; only when it was made again is there something to compare.
    bool reshaped = false;
    if (c.shapeVersion() != s.shapeVersion) {
        s.shapeVersion = c.shapeVersion();
        reshaped       = !(c.shape() == s.applied);
    }
    if (reshaped || trigger != s.trigger) {
        mRetiredShapes.push_back(std::move(s.shape));
        s.applied = c.shape();
        s.trigger = trigger;
        s.layer   = layer;
        buildSlotShape(s);
        if (s.kind == SlotKind::Child && kindFor(s, s.owner) == SlotKind::Child) s.owner->shapeDirty = true;
        else attach(s, s.owner);
        return;
    }
    if (layer != s.layer) {
        s.layer = layer;
        if (s.object && s.inWorld) {
            removeObject(*s.object);
            addObject(*s.object);
        }
        if (s.kind == SlotKind::Child) s.owner->shapeDirty = true; // Its layer bits change.
    }
    if (s.kind == SlotKind::Standalone) {
        judgeListening(s);
        rehome(s); // What it meets may have come, gone or changed layer.
    }
    if (s.object && c.transform().version() != s.version) placeStandalone(s);
}

void PhysicsWorld::sync(bool forStep, float dt) {
    flushStructure();
    syncSlots();
    if (mOwnershipDirty) resolveOwnership();
    syncBodies(forStep);
    if (forStep) markNearBodies(dt);
    mBodyIndexDirty = true;
    mHasQueryBounds = mQueryIndex.bounds(mQueryLo, mQueryHi);
    mRetiredShapes.clear();
    for (auto& j : mJoints) {
        if (j->dirty) buildJoint(*j);
        if (forStep) updateJoint(*j, dt);
    }
}

void PhysicsWorld::writeBack(float dt) {
    for (Body* bp : mBodyOrder) {
        Body& b = *bp;
        if (b.kinematic || !b.inWorld || !b.body->isActive()) continue;
        Rigidbody&   rb   = *b.rigidbody;
        btRigidBody& body = *b.body;
        body.setLinearVelocity(body.getLinearVelocity() * dragFactor(rb.drag, dt));
        btVector3 w = body.getAngularVelocity() * dragFactor(rb.angularDrag, dt);
        if (float len = w.length(); len > rb.maxAngularVelocity && len > 0) w *= std::max(rb.maxAngularVelocity, 0.0f) / len;
        body.setAngularVelocity(w);

        clampFastMotion(b);
        btTransform pose = body.getWorldTransform();
        // Bullet moves a body by its end-of-step velocity, half a step's gravity too far; a body in
        // free flight gets that back so that it follows its exact ballistic path.
        if (!b.touching && b.joints == 0) {
            pose.getOrigin() -= body.getGravity() * (0.5f * dt * dt) * body.getLinearFactor();
            body.setWorldTransform(pose);
        }
        btTransform origin = pose * offsetBy(-b.com);
        rb.transform().setPositionAndRotation(toVec(origin.getOrigin()), toQuat(origin.getRotation()));
        b.version = rb.transform().version();
        for (Slot* s : b.children) s->version = s->collider->transform().version();
    }
    for (Body* bp : mBodyOrder)
        for (Slot* s : bp->followers)
            if (s->collider->transform().version() != s->version) placeStandalone(*s);
}

void PhysicsWorld::step(float dt) {
    sync(true, dt);
    int iterations = kBaseSolverIterations;
    for (Body* b : mBodyOrder) {
        b->preVelocity = b->body->getLinearVelocity();
        b->preOrigin   = b->body->getWorldTransform().getOrigin();
        iterations     = std::max(iterations, b->rigidbody->solverIterations);
    }
    mDynamics->getSolverInfo().m_numIterations = iterations;
    mDynamics->stepSimulation(dt, 0, dt);
    // Bodies fall asleep only in a step (or by sleep()): until the next one, waking is needed only if one did.
    mMaySleep = std::any_of(mBodyOrder.begin(), mBodyOrder.end(),
                            [](const Body* b) { return b->inWorld && !b->kinematic && !b->body->isActive(); });
    ++mStepCount;
    mBodyIndexDirty = true;
    mQueryIndex.optimize();
    mContacts->gather();
    writeBack(dt);
    checkBrokenJoints();
    mContacts->dispatch();
}


} // namespace engine::physics_detail
