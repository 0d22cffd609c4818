// The physics world's setup and the registration of colliders, bodies and joints.

#include "engine/physics/internal/PhysicsWorld.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/Contacts.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/ShapeBuilder.h"

#include <algorithm>

namespace engine::physics_detail {

namespace {
constexpr float kBroadphaseRoom = 0.25f;
} // namespace

// A child's pose is composed from its owner's body and its place in the compound; other slots ask
// their own Bullet object, and a slot without one gets identity.
btTransform Slot::shapeWorld() const {
    if (kind == SlotKind::Child && owner && childIndex >= 0)
        return owner->body->getWorldTransform() * owner->compound->getChildTransform(childIndex);
    return object ? object->getWorldTransform() : btTransform::getIdentity();
}

// shapeWorld is this frame times shapeOffset, so the inverse on the right takes the offset off
// again.
btTransform Slot::worldFrame() const { return shapeWorld() * shapeOffset.inverse(); }

PhysicsWorld::PhysicsWorld() {
    mConfig     = std::make_unique<btDefaultCollisionConfiguration>();
    mDispatcher = std::make_unique<btCollisionDispatcher>(mConfig.get());
    mBroadphase = std::make_unique<GuardedBroadphase>();
    mBroadphase->m_prediction = 2.0f;
    // Room around every moving bound in Bullet's tree, metres (Bullet's own is 5 cm). Colliders
    // on a soldier's bones sway back and forth with his animation; with this room they stay
    // inside their bounds and Bullet neither moves their leaves nor looks for new pairs each
    // frame. Contacts and triggers come from the narrowphase, so wider bounds change none.
    gDbvtMargin = kBroadphaseRoom;
    mSolver     = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps raw pointers to the parts made before it. They are declared ahead of it in
    // the class, so they are destroyed after it.
    mDynamics   = std::make_unique<btDiscreteDynamicsWorld>(mDispatcher.get(), mBroadphase.get(), mSolver.get(), mConfig.get());
    mContacts   = std::make_unique<ContactPass>(*this);
    installFilters();
    // Only moving objects get new bounds each step; fixed colliders are re-bounded when placed.
    mDynamics->setForceUpdateAllAabbs(false);
    mDynamics->setGravity(toBt(mGravity));
}

// Bullet's world holds raw pointers to constraints, objects and bodies whose owners are declared
// after mDynamics and so die before it. They have to be taken out here, constraints before the
// bodies they link.
PhysicsWorld::~PhysicsWorld() {
    for (auto& j : mJoints)
        if (j->inWorld) mDynamics->removeConstraint(j->constraint.get());
    for (auto& s : mSlots)
        if (s && s->object && s->inWorld) removeObject(*s->object);
    for (Body* b : mBodyOrder)
        if (b->inWorld) mDynamics->removeRigidBody(b->body.get());
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::addCollider(Collider& c) {
    int id;
    if (!mFreeSlots.empty()) {
        // Ids are reused, last freed first: with 0 to 3 in use, freeing 1 and then 2 gives the
        // next colliders 2, 1 and then 4.
        id = mFreeSlots.back();
        mFreeSlots.pop_back();
    } else {
        id = int(mSlots.size());
        mSlots.emplace_back();
    }
    auto s       = std::make_unique<Slot>();
    s->id        = id;
    s->world     = this;
    s->collider  = &c;
    s->ref       = c.ref<Collider>();
    s->character = dynamic_cast<CharacterController*>(&c) != nullptr;
    c.mPhysicsId = id;
    if (s->character) mCharacters.push_back(s.get());
    // The new record has no Bullet object yet. A pending slot makes hasPending true, which is why
    // prepareCharacter flushes before it uses one.
    mPendingSlots.push_back(s.get());
    mWalkListDirty = true;
    mSlots[id] = std::move(s);
}

void PhysicsWorld::removeCollider(Collider& c) {
    Slot* s = slotOf(c);
    if (!s || s->collider != &c) return;
    // These lists hold raw pointers, so the slot must leave them before it is freed at the end.
    std::erase(mPendingSlots, s);
    std::erase(mCharacters, s);
    std::erase(mNearSlots, s);
    mWalkListDirty = true;
    detach(*s);
    // Both pair tables are keyed by slot id, and ids are reused. If the ignored pair (2, 5)
    // outlived collider 5, the next collider given id 5 would ignore collider 2.
    for (auto it = mIgnoredPairs.begin(); it != mIgnoredPairs.end();)
        it = (it->first == s->id || it->second == s->id) ? mIgnoredPairs.erase(it) : std::next(it);
    for (auto it = mPairs.begin(); it != mPairs.end();)
        it = (it->first.first == s->id || it->first.second == s->id) ? mPairs.erase(it) : std::next(it);
    c.mPhysicsId = -1;
    c.mOwner     = nullptr;
    mFreeSlots.push_back(s->id);
    mSlots[s->id].reset();
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    auto b       = std::make_unique<Body>();
    b->rigidbody = &rb;
    b->world     = this;
    b->compound  = std::make_unique<btCompoundShape>();
    // Null means no motion state, so the pose is set by hand below. Bullet reads a zero inertia
    // component as no rotation about that axis, hence the ones.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass, nullptr, b->compound.get(), btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserIndex(kTagBody);
    b->body->setUserPointer(b.get());
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->body->setCollisionFlags(b->body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b->body->setDamping(0, 0); // Drag is applied by the step itself (it may be far above 1).
    b->body->setWorldTransform(makeTransform(rb.transform().position(), rb.transform().rotation()));
    rb.mBody = b.get();
    mBodyOrder.push_back(b.get());
    // Ownership moves last, since b is null afterwards; the pointers handed out above stay valid
    // because the Body itself does not move.
    mBodies.emplace(&rb, std::move(b));
    mOwnershipDirty = true;
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    auto it = mBodies.find(&rb);
    if (it == mBodies.end()) return;
    Body* b = it->second.get();
    // Constraints point at their bodies, so joints go first, while releaseJoint can still lower
    // both bodies' joint counts. The dirty mark asks for another buildJoint.
    for (auto& j : mJoints)
        if (j->a == b || j->b == b) releaseJoint(*j), j->dirty = true;
    // Loops over a copy, so that detach may change the body's own list meanwhile.
    for (Slot* s : std::vector<Slot*>(b->children)) detach(*s);
    for (Slot* s : std::vector<Slot*>(b->followers)) detach(*s);
    if (b->inWorld) mDynamics->removeRigidBody(b->body.get());
    mQueryIndex.remove(b->queryLeaf);
    rb.mBody = nullptr;
    std::erase(mBodyOrder, b);
    mBodies.erase(it);
    mOwnershipDirty = true;
}

// Makes only a record; buildJoint creates the constraint once the bodies it needs exist and are no
// longer shapeDirty.
void PhysicsWorld::addJoint(HingeJoint& h) {
    auto j   = std::make_unique<Joint>();
    j->hinge = &h;
    j->ref   = h.ref<HingeJoint>();
    h.mJoint = j.get();
    mJoints.push_back(std::move(j));
}

void PhysicsWorld::removeJoint(HingeJoint& h) {
    auto it = std::find_if(mJoints.begin(), mJoints.end(), [&](const auto& j) { return j->hinge == &h; });
    if (it == mJoints.end()) return;
    releaseJoint(**it);
    h.mJoint = nullptr;
    mJoints.erase(it);
}

void PhysicsWorld::setGravity(const Vec3& g) {
    mGravity = g;
    // Bodies from addBody carry BT_DISABLE_WORLD_GRAVITY, so Bullet does not pass this value on to
    // them.
    mDynamics->setGravity(toBt(g));
}

float PhysicsWorld::worldReach(const Vec3& p) const {
    btVector3 lo, hi;
    mBroadphase->getBroadphaseAabb(lo, hi);
    if (mHasQueryBounds) lo.setMin(mQueryLo), hi.setMax(mQueryHi); // Query-only colliders too.
    Vec3 a = toVec(lo), b = toVec(hi);
    Vec3 nearest = glm::clamp(p, a, b);
    // No point of the box is farther from p than this sum. For a box from (0, 0, 0) to (3, 4, 0)
    // and p at (13, 0, 0) it is 5 + 10 + 1 = 16, while the farthest corner is about 13.6 away.
    return glm::length(b - a) + glm::length(p - nearest) + 1.0f;
}

PhysicsStats PhysicsWorld::stats() const {
    PhysicsStats out = mStats;
    for (const auto& s : mSlots) {
        if (!s || !s->collider) continue;
        if (s->queryOnly && s->inWorld) ++out.queryOnlyColliders;
        else if (s->inWorld || s->kind == SlotKind::Child) ++out.pairedColliders;
    }
    return out;
}

Slot* PhysicsWorld::prepareCharacter(CharacterController& cc) {
    if (hasPending()) flushStructure();
    Slot* s = slotOf(cc);
    if (!s || !s->object) return nullptr;
    int  layer    = cc.object().layer();
    bool reshaped = false;
    if (cc.shapeVersion() != s->shapeVersion) {
        s->shapeVersion = cc.shapeVersion();
        // The version may rise while the shape stays equal, so the shapes are compared before
        // anything is rebuilt.
        reshaped        = !(cc.shape() == s->applied);
    }
    if (reshaped || layer != s->layer) {
        // Crouching or standing up: a new capsule, placed where the controller is now.
        std::unique_ptr<btCollisionShape> old = std::move(s->shape);
        s->applied = cc.shape();
        s->layer   = layer;
        // The former shape lives in `old` until this block ends, so it is not freed before attach
        // has run with the new one.
        buildSlotShape(*s);
        attach(*s, nullptr);
    } else if (cc.transform().version() != s->version) {
        placeStandalone(*s);
    }
    return s;
}

} // namespace engine::physics_detail
