// Which collider belongs to which body, and how Bullet holds each: as a child of its body's
// compound, as its own object carried by its body, or as its own object placed by its Transform.

#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/ShapeBuilder.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <bit>

namespace engine::physics_detail {

namespace {
/// Bodies this close to a fixed collider that moves or goes are woken, metres.
constexpr float kWakeSlack = 0.05f;
/// A fixed collider this close to a dynamic body it may touch is paired by Bullet, metres, on
/// top of twice the body's travel in a step.
constexpr float kNearRoom = 0.5f;
} // namespace

// Fixed colliders join the broadphase alone, outside Bullet's list of objects: its passes over
// that list at every step (bounds, kinematic state, simulation islands) have nothing to do for
// them, and a battlefield has thousands. Contacts reach them through the broadphase, queries
// through the query trees. Colliders no contact needs (see needsPairing) skip the broadphase.
void PhysicsWorld::addObject(btCollisionObject& o) {
    auto& s = *static_cast<Slot*>(o.getUserPointer());
    if (s.queryOnly) {
        // The query trees alone.
    } else if (!o.isStaticObject()) {
        mDynamics->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        o.setBroadphaseHandle(mBroadphase->createProxy(lo, hi, o.getCollisionShape()->getShapeType(), &o,
                                                       btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter,
                                                       mDispatcher.get()));
        mDynamics->updateSingleAabb(&o); // With Bullet's contact margin, as for its own objects.
    }
    btVector3 lo, hi;
    boundsOf(o, lo, hi);
    mQueryIndex.insert(s.queryLeaf, s.layer, o, lo, hi);
}

void PhysicsWorld::boundsOf(const btCollisionObject& o, btVector3& lo, btVector3& hi) const {
    if (const btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
        lo = proxy->m_aabbMin, hi = proxy->m_aabbMax;
        return;
    }
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
}

// Bullet pairs only a moving collider (a body's, a character's) with a fixed one, and only when
// the moving one is part of a dynamic body (a contact) or one of them is a trigger (trigger
// calls to the components of both). So a fixed collider that is not scenery needs pairing only
//   - while a dynamic body with a part of a layer it meets in the layer matrix is near (see
//     markNearBodies), unless it is a trigger, which pushes nothing back;
//   - when its layer meets the layer of a body's trigger, or of any moving collider if it is a
//     trigger itself, and a component hears the calls: on its own object, or on a moving
//     collider's of a layer it meets.
// The soldiers' hit volumes and sight triggers are such colliders: they move every frame, and
// leaving them out of the broadphase saves placing them there and the pairs Bullet would find
// among them only to drop. Scenery stays: it does not move, and bringing thousands of its
// colliders back when a body comes would stall that frame.
bool PhysicsWorld::needsPairing(const Slot& s) const {
    if (s.kind != SlotKind::Standalone || s.character || s.collider->object().isStatic()) return true;
    const uint32_t meets = mMatrix.collidingWith(s.layer).bits;
    const bool     heard = s.listens || (meets & mListenerLayers) != 0;
    if (s.trigger) return (meets & mMoverLayers) != 0 && heard;
    return s.nearBody || ((meets & mTriggerLayers) != 0 && heard);
}

void PhysicsWorld::markNearBodies(float dt) {
    ++mNearPass;
    for (Body* b : mBodyOrder) {
        if (!b->inWorld || b->kinematic || b->children.empty()) continue;
        uint32_t meets = 0; // Layers that some part of the body collides with.
        for (uint32_t parts = b->layerBits; parts; parts &= parts - 1) meets |= mMatrix.collidingWith(std::countr_zero(parts)).bits;
        if (!meets) continue;
        // Room for what the body and the collider may move before Bullet next looks for pairs.
        const float room = kNearRoom + 2.0f * b->body->getLinearVelocity().length() * dt;
        btVector3   lo, hi;
        boundsOf(*b->body, lo, hi);
        lo -= btVector3(room, room, room);
        hi += btVector3(room, room, room);
        struct Near : QueryIndex::BoxVisitor {
            Near(PhysicsWorld& w, const Body& b) : world(w), body(b) {}
            void visit(btCollisionObject& o) override {
                Slot& s = *static_cast<Slot*>(o.getUserPointer()); // The layer trees hold slots alone.
                if (s.kind != SlotKind::Standalone || s.character || s.trigger) return;
                if (!(world.mMatrix.collidingWith(s.layer).bits & body.layerBits)) return;
                s.nearPass = world.mNearPass;
                if (s.nearBody) return;
                s.nearBody = true;
                world.mNearSlots.push_back(&s); // Into the broadphase once the walk is over.
            }
            PhysicsWorld& world;
            const Body&   body;
        } near(*this, *b);
        size_t known = mNearSlots.size();
        mQueryIndex.overlap(lo, hi, LayerMask{meets}, near, false);
        for (size_t i = known; i < mNearSlots.size(); ++i) rehome(*mNearSlots[i]);
    }
    std::erase_if(mNearSlots, [&](Slot* s) {
        if (s->nearPass == mNearPass) return false;
        s->nearBody = false;
        rehome(*s);
        return true;
    });
}

void PhysicsWorld::rehome(Slot& s) {
    bool queryOnly = !needsPairing(s);
    if (queryOnly == s.queryOnly || !s.object || !s.inWorld) return;
    wakeAround(*s.object); // Bodies asleep on it fall, or meet it now.
    removeObject(*s.object);
    s.queryOnly = queryOnly;
    addObject(*s.object);
}

void PhysicsWorld::judgeListening(Slot& s) {
    Object* targets[2] = {&s.collider->object(), s.owner ? &s.owner->rigidbody->object() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    size_t count = 0;
    for (Object* o : targets)
        if (o) count += o->components().size();
    if (count == s.heardCount) return;
    s.heardCount = count;
    s.listens    = false;
    for (Object* o : targets)
        if (o)
            for (const auto& c : o->components())
                if (c->type().hooks() & kHookTrigger) s.listens = true;
}

void PhysicsWorld::gatherMoverLayers() {
    uint32_t mover = 0, trigger = 0, listener = 0;
    // The layers as the objects have them now: a soldier who falls changes layers and gains a
    // body in the same frame, before his colliders are synced.
    auto note = [&](Slot& s) {
        const uint32_t bit = 1u << (unsigned(s.collider->object().layer()) & 31u);
        const bool     isTrigger = s.collider->isTrigger && !s.character;
        mover |= bit;
        if (isTrigger) trigger |= bit;
        judgeListening(s);
        if (s.listens) listener |= bit;
    };
    for (Body* b : mBodyOrder) {
        for (Slot* s : b->children) note(*s);
        for (Slot* s : b->followers) note(*s);
    }
    for (Slot* s : mCharacters)
        if (s->inWorld) note(*s);
    mMoverLayers = mover, mTriggerLayers = trigger, mListenerLayers = listener;
}

void PhysicsWorld::removeObject(btCollisionObject& o) {
    mQueryIndex.remove(static_cast<Slot*>(o.getUserPointer())->queryLeaf);
    if (o.getWorldArrayIndex() >= 0) {
        mDynamics->removeCollisionObject(&o);
        return;
    }
    if (btBroadphaseProxy* proxy = o.getBroadphaseHandle()) {
        mBroadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, mDispatcher.get());
        mBroadphase->destroyProxy(proxy, mDispatcher.get());
        o.setBroadphaseHandle(nullptr);
    }
}

void PhysicsWorld::buildShape(Slot& s) {
    Collider& c = *s.collider;
    s.applied      = c.shape();
    s.shapeVersion = c.shapeVersion();
    s.layer        = c.object().layer();
    s.trigger      = c.isTrigger && !s.character;
    buildSlotShape(s);
}

Body* PhysicsWorld::findOwner(const Slot& s) const {
    if (s.character) return nullptr;
    for (Transform* t = &s.collider->transform(); t; t = t->parent())
        for (const auto& c : t->object().components())
            if (auto it = mBodies.find(dynamic_cast<Rigidbody*>(c.get())); it != mBodies.end() && c->isActiveAndEnabled())
                return it->second.get();
    return nullptr;
}

SlotKind kindFor(const Slot& s, const Body* owner) {
    if (!owner) return SlotKind::Standalone;
    bool concave = s.applied.kind == ShapeKind::TriangleMesh || s.applied.kind == ShapeKind::Heightfield;
    return (s.trigger || concave) ? SlotKind::Follower : SlotKind::Child;
}

void PhysicsWorld::detach(Slot& s) {
    if (s.ownRaycast) std::erase(mTerrains, &s);
    s.ownRaycast = false;
    if (s.kind == SlotKind::Child && s.owner) {
        std::erase(s.owner->children, &s);
        s.owner->shapeDirty = true;
    }
    if (s.kind == SlotKind::Follower && s.owner) std::erase(s.owner->followers, &s);
    if (s.object && s.inWorld) {
        wakeAround(*s.object); // Bodies asleep on it must notice it is gone.
        removeObject(*s.object);
    }
    s.inWorld    = false;
    s.queryOnly  = false;
    s.owner      = nullptr;
    s.childIndex = -1;
    if (s.collider) s.collider->mOwner = nullptr;
}

void PhysicsWorld::attach(Slot& s, Body* owner) {
    detach(s);
    s.owner  = owner;
    s.kind   = kindFor(s, owner);
    s.parent = s.collider->transform().parent();
    s.collider->mOwner = owner ? owner->rigidbody : nullptr;
    if (s.kind == SlotKind::Child) {
        owner->children.push_back(&s);
        owner->shapeDirty = true;
        s.object.reset();
        return;
    }
    if (s.kind == SlotKind::Follower) owner->followers.push_back(&s);
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserIndex(kTagSlot);
        s.object->setUserPointer(&s);
    }
    s.object->setCollisionShape(s.shape.get());
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (s.kind == SlotKind::Follower || s.character) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (s.trigger || s.kind == SlotKind::Follower) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.character) flags |= btCollisionObject::CF_CHARACTER_OBJECT;
    s.object->setCollisionFlags(flags);
    // Fixed colliders count as asleep, so that Bullet skips them against bodies that sleep too.
    s.object->forceActivationState((flags & btCollisionObject::CF_KINEMATIC_OBJECT) ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    s.version = ~0ull;
    placeStandalone(s);
    judgeListening(s);
    s.queryOnly = !needsPairing(s);
    addObject(*s.object);
    s.inWorld = true;
    if (s.kind == SlotKind::Standalone && s.applied.kind == ShapeKind::Heightfield && s.hasGeometry) {
        s.ownRaycast = true;
        mTerrains.push_back(&s);
    }
}

void PhysicsWorld::placeStandalone(Slot& s) {
    if (!s.object) return;
    const btTransform pose = toBt(s.collider->frame()) * s.shapeOffset;
    s.version              = s.collider->transform().version();
    // A new version of the same pose (a parent set back where it was): nothing to place. A
    // character's sweeps have already put its object where it ends, but its query leaf and
    // broadphase bounds still wait there.
    if (s.inWorld && !s.character && pose == s.object->getWorldTransform()) return;
    ++mStats.placements;
    bool fixed = s.inWorld && !s.queryOnly && s.object->isStaticObject();
    if (fixed) wakeAround(*s.object); // Wake what slept on it where it was...
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    if (!s.inWorld) return;
    if (!s.queryOnly) mDynamics->updateSingleAabb(s.object.get());
    btVector3 lo, hi;
    boundsOf(*s.object, lo, hi);
    mQueryIndex.move(s.queryLeaf, lo, hi);
    if (fixed) wakeAround(*s.object); // ...and what sleeps where it now is.
}

void PhysicsWorld::wakeAround(const btCollisionObject& o) {
    // A battlefield moves hundreds of fixed colliders a frame (the soldiers'), so sleepers are
    // looked for only while a body may be asleep, and then in the bodies' query tree.
    if (!mMaySleep) return;
    btVector3 lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
    btVector3 slack(kWakeSlack, kWakeSlack, kWakeSlack);
    lo -= slack;
    hi += slack;
    struct Waker : QueryIndex::BoxVisitor {
        Waker(const btVector3& lo, const btVector3& hi) : lo(lo), hi(hi) {}
        void visit(btCollisionObject& body) override {
            if (body.isActive() || body.isStaticOrKinematicObject()) return;
            const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
            if (proxy && TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) body.activate(true);
        }
        btVector3 lo, hi;
    } waker(lo, hi);
    queryIndex().overlap(lo, hi, LayerMask{}, waker);
}

void PhysicsWorld::resolveOwnership() {
    mOwnershipDirty = false;
    for (auto& sp : mSlots) {
        if (!sp || std::find(mPendingSlots.begin(), mPendingSlots.end(), sp.get()) != mPendingSlots.end()) continue;
        Slot& s     = *sp;
        Body* owner = findOwner(s);
        if (owner != s.owner || kindFor(s, owner) != s.kind) attach(s, owner);
    }
}

void PhysicsWorld::flushStructure() {
    if (mOwnershipDirty) resolveOwnership();
    std::vector<Slot*> pending;
    pending.swap(mPendingSlots);
    for (Slot* s : pending) {
        buildShape(*s);
        attach(*s, findOwner(*s));
    }
}

} // namespace engine::physics_detail
