// Which pairs of colliders Bullet considers: the layer matrix, ignored pairs and the rule that
// only dynamic bodies and triggers need contacts; and the tags that trace contacts to colliders.

#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/physics/Collider.h"
#include "engine/physics/internal/Convert.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine::physics_detail {

namespace {

/// Marks a contact point's part fields as holding slot ids (set by the contact-added callback).
constexpr int kSlotIdTag  = 0x40000000;
constexpr int kSlotIdMask = 0x3FFFFFFF;

Slot* slotOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<Slot*>(shape->getUserPointer()) : nullptr;
}

/// Compound children are filtered one by one: each keeps its own layer and pair rules.
bool childPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    Slot* a = slotOfShape(s0);
    Slot* b = slotOfShape(s1);
    if (!a || !b) return true;
    return a->world->slotsMayCollide(*a, *b);
}

int taggedSlotId(const btCollisionObjectWrapper* w) {
    for (; w; w = w->m_parent)
        if (Slot* s = slotOfShape(w->getCollisionShape())) return s->id | kSlotIdTag;
    return -1;
}

/// Records in each new contact point which colliders made it, so that a contact on a body with
/// several colliders can be traced to the one touched.
bool tagContactPoint(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                     const btCollisionObjectWrapper* w1, int, int) {
    cp.m_partId0 = taggedSlotId(w0);
    cp.m_partId1 = taggedSlotId(w1);
    return false;
}

struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (GuardedBroadphase::parked(*p0) || GuardedBroadphase::parked(*p1)) return false;
        return world.objectsMayCollide(*static_cast<btCollisionObject*>(p0->m_clientObject),
                                       *static_cast<btCollisionObject*>(p1->m_clientObject));
    }
    PhysicsWorld& world;
};

std::pair<int, int> orderedPair(int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

} // namespace

int slotIdFromPart(int part) { return (part & kSlotIdTag) ? (part & kSlotIdMask) : -1; }

void PhysicsWorld::installFilters() {
    mFilter = std::make_unique<PairFilter>(*this);
    mDynamics->getPairCache()->setOverlapFilterCallback(mFilter.get());
    gCompoundChildShapePairCallback         = &childPairAllowed;
    gCompoundCompoundChildShapePairCallback = &childPairAllowed;
    gContactAddedCallback                   = &tagContactPoint;
}

Body* PhysicsWorld::bodyOf(const btCollisionObject& o) const {
    if (o.getUserIndex() == kTagBody) return static_cast<Body*>(o.getUserPointer());
    if (o.getUserIndex() == kTagSlot) return static_cast<Slot*>(o.getUserPointer())->owner;
    return nullptr;
}

bool PhysicsWorld::isMover(const btCollisionObject& o) const {
    if (o.getUserIndex() == kTagBody) return true;
    if (o.getUserIndex() != kTagSlot) return false;
    const Slot& s = *static_cast<const Slot*>(o.getUserPointer());
    return s.owner || s.character;
}

bool PhysicsWorld::slotsMayCollide(const Slot& a, const Slot& b) const {
    if (&a == &b || (a.owner && a.owner == b.owner)) return false;
    if (!a.hasGeometry || !b.hasGeometry) return false;
    if (!mMatrix.collides(a.layer, b.layer)) return false;
    return !mIgnoredPairs.contains(orderedPair(a.id, b.id));
}

bool PhysicsWorld::objectsMayCollide(const btCollisionObject& a, const btCollisionObject& b) const {
    if (a.getUserIndex() == 0 || b.getUserIndex() == 0) return true; // Not ours: a query's probe.
    Body* ba = bodyOf(a);
    Body* bb = bodyOf(b);
    if (ba && ba == bb) return false;
    if (!isMover(a) && !isMover(b)) return false;
    bool        bodyA = a.getUserIndex() == kTagBody, bodyB = b.getUserIndex() == kTagBody;
    const Slot* sa    = bodyA ? nullptr : static_cast<const Slot*>(a.getUserPointer());
    const Slot* sb    = bodyB ? nullptr : static_cast<const Slot*>(b.getUserPointer());
    bool dynamicA = bodyA && !ba->kinematic, dynamicB = bodyB && !bb->kinematic;
    bool triggerA = sa && sa->trigger, triggerB = sb && sb->trigger;
    // Only a dynamic body needs a response, and only a trigger reports overlaps without one.
    if (!dynamicA && !dynamicB && !triggerA && !triggerB) return false;
    if ((bodyA && ba->children.empty()) || (bodyB && bb->children.empty())) return false;
    // A body holding its one collider directly is judged as that collider.
    if (bodyA && ba->direct) sa = ba->children.front();
    if (bodyB && bb->direct) sb = bb->children.front();
    if (sa && sb) return slotsMayCollide(*sa, *sb);
    return true; // A compound's children are filtered one by one.
}

bool PhysicsWorld::objectMayMatch(const btCollisionObject& o, const QueryFilter& f) const {
    if (o.getUserIndex() == kTagBody) return (static_cast<const Body*>(o.getUserPointer())->layerBits & f.layers.bits) != 0;
    if (o.getUserIndex() != kTagSlot) return false;
    const Slot& s = *static_cast<const Slot*>(o.getUserPointer());
    return &s != f.skip && s.hasGeometry && f.layers.contains(s.layer) && (f.triggers || !s.trigger);
}

Slot* PhysicsWorld::slotOfHit(const btCollisionObject* o, int childIndex) const {
    if (!o) return nullptr;
    if (o->getUserIndex() == kTagSlot) return static_cast<Slot*>(o->getUserPointer());
    if (o->getUserIndex() != kTagBody) return nullptr;
    const Body* b = static_cast<const Body*>(o->getUserPointer());
    if (childIndex >= 0 && childIndex < int(b->children.size())) return b->children[childIndex];
    return b->children.empty() ? nullptr : b->children.front();
}

void PhysicsWorld::refreshPairs() {
    // Re-adding every object drops the cached pairs so that the filter judges them again.
    for (Body* b : mBodyOrder)
        if (b->inWorld) {
            mDynamics->removeRigidBody(b->body.get());
            mDynamics->addRigidBody(b->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    for (auto& s : mSlots)
        if (s && s->object && s->inWorld) {
            removeObject(*s->object);
            addObject(*s->object);
        }
}

void PhysicsWorld::ignorePair(Collider& a, Collider& b, bool ignore) {
    if (hasPending()) flushStructure();
    Slot* sa = slotOf(a);
    Slot* sb = slotOf(b);
    if (!sa || !sb) return;
    auto key = orderedPair(sa->id, sb->id);
    if (ignore) mIgnoredPairs.insert(key);
    else mIgnoredPairs.erase(key);
    refreshPairsOf(*sa);
    refreshPairsOf(*sb);
}

void PhysicsWorld::refreshPairsOf(Slot& s) {
    // Re-adding the object drops its cached pairs (and a compound's per-child contacts).
    if (s.object && s.inWorld) {
        removeObject(*s.object);
        addObject(*s.object);
    } else if (s.owner && s.owner->inWorld) {
        mDynamics->removeRigidBody(s.owner->body.get());
        mDynamics->addRigidBody(s.owner->body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
}

bool PhysicsWorld::pairIgnored(const Collider& a, const Collider& b) const {
    return mIgnoredPairs.contains(orderedPair(a.physicsId(), b.physicsId()));
}

} // namespace engine::physics_detail
