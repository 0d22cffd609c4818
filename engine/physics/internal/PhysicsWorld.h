#pragma once
// The Bullet world behind PhysicsSystem and the bookkeeping that ties Bullet objects to the
// engine's colliders, bodies and joints.

#include "engine/core/Types.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsStats.h"
#include "engine/physics/internal/Bounds.h"
#include "engine/physics/internal/Records.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine {
class CharacterController;
}

namespace engine::physics_detail {

/// The world solves with at least this many iterations; a body may ask for more.
inline constexpr int kBaseSolverIterations = 10;

/// How a collider is held given its owner (null: none).
SlotKind kindFor(const Slot& s, const Body* owner);

/// A query's filter: layers of colliders to report, whether triggers count, a collider to skip.
struct QueryFilter {
    LayerMask   layers;
    bool        triggers = false;
    const Slot* skip     = nullptr;
    const Slot* asCollider = nullptr; ///< Report only what this collider may collide with.
};

class ContactPass;

/// One convex sweep result.
struct SweepHit {
    bool  hit      = false;
    float fraction = 1;
    Vec3  point{0.0f};
    Vec3  normal{0.0f};
    Slot* slot = nullptr;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();

    CollisionMatrix& matrix() { return mMatrix; }

    // Registration, called from the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addJoint(HingeJoint& j);
    void removeJoint(HingeJoint& j);

    /// Brings Bullet up to date with the scene: new and removed parts, moved transforms, changed
    /// settings. Before a step (`forStep`) it also carries kinematic bodies to their move targets.
    void sync(bool forStep, float dt);
    /// One physics step of `dt` seconds followed by the contact calls.
    void step(float dt);
    /// A body was put to sleep outside a step: moving fixed colliders must look for sleepers again.
    void noteSleeper() { mMaySleep = true; }

    void setGravity(const Vec3& g);
    Vec3 gravity() const { return mGravity; }
    /// Makes the layer matrix and pair rules take effect on existing pairs.
    void refreshPairs();
    /// As refreshPairs, for the Bullet object that holds one collider.
    void refreshPairsOf(Slot& s);
    void ignorePair(Collider& a, Collider& b, bool ignore);
    bool pairIgnored(const Collider& a, const Collider& b) const;

    // Queries; the direction is a unit vector.
    bool raycast(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& f, RaycastHit& hit);
    void raycastAll(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& f,
                    std::vector<RaycastHit>& out);
    bool sphereCast(const Vec3& origin, float radius, const Vec3& dir, float maxDistance, const QueryFilter& f,
                    RaycastHit& hit);
    void overlapSphere(const Vec3& center, float radius, const QueryFilter& f, std::vector<Collider*>& out);
    /// Applies a body's changed settings and colliders now, so that forces see its real mass.
    void settleBody(Body& b);
    /// True when colliders were added since the last sync.
    bool hasPending() const { return !mPendingSlots.empty() || mOwnershipDirty; }
    /// Sweeps `shape` from `from` to `to`, skipping hits on surfaces it moves away from.
    SweepHit sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, const QueryFilter& f);
    /// Deepest overlap of a slot's object with non-trigger colliders passing `f`: returns false when none.
    bool deepestPenetration(const Slot& s, const QueryFilter& f, Vec3& pushDirection, float& depth);

    // Filtering used by Bullet's callbacks.
    bool objectsMayCollide(const btCollisionObject& a, const btCollisionObject& b) const;
    bool slotsMayCollide(const Slot& a, const Slot& b) const;
    /// Whether some collider of the object could pass the filter.
    bool objectMayMatch(const btCollisionObject& o, const QueryFilter& f) const;
    /// The collider a query hit, from Bullet's object and the compound child index.
    Slot* slotOfHit(const btCollisionObject* o, int childIndex) const;
    Slot* slot(int id) const { return id >= 0 && id < int(mSlots.size()) ? mSlots[id].get() : nullptr; }
    Slot* slotOf(const Collider& c) const { return slot(c.physicsId()); }
    /// Places a character's capsule where its Transform is and rebuilds it when its size changed.
    Slot* prepareCharacter(CharacterController& cc);
    /// Moves a standalone slot's object to its Transform now.
    void  placeStandalone(Slot& s);
    /// Largest distance any query needs: the world bounds' diagonal plus their distance from `p`.
    float worldReach(const Vec3& p) const;
    PhysicsStats stats() const;

private:
    friend class ContactPass;
    /// The nearest terrain hit closer than `maxDistance`, for rays; false when none.
    bool raycastTerrains(const Vec3& origin, const Vec3& dir, float maxDistance, const QueryFilter& f, RaycastHit& hit,
                         std::vector<RaycastHit>* all);
    void installFilters();
    void flushStructure();
    void resolveOwnership();
    void attach(Slot& s, Body* owner);
    void detach(Slot& s);
    void buildShape(Slot& s);
    void addObject(btCollisionObject& o);
    /// Bounds of an object as the query trees hold it: its broadphase bounds, or its shape's.
    void boundsOf(const btCollisionObject& o, btVector3& lo, btVector3& hi) const;
    /// Whether some contact, or some trigger call a component hears, may involve the collider,
    /// so that Bullet must pair it (see the rules in Structure.cpp).
    bool needsPairing(const Slot& s) const;
    /// Moves a collider's object into or out of Bullet's broadphase when `needsPairing` changed.
    void rehome(Slot& s);
    /// Judges again whether a component hears the collider's trigger calls, when the components
    /// on its objects changed.
    void judgeListening(Slot& s);
    /// The layers of the colliders that move with bodies or characters, by what they may start.
    void gatherMoverLayers();
    /// Pairs the fixed colliders that dynamic bodies may touch in the coming step of `dt`
    /// seconds, and leaves to the query trees those no body is near any more.
    void markNearBodies(float dt);
    /// The query trees, with the bodies' bounds brought up to date if they may have moved.
    QueryIndex& queryIndex();
    void removeObject(btCollisionObject& o);
    void rebuildBody(Body& b);
    void applyBodySettings(Body& b);
    void syncBodies(bool forStep);
    void placeBody(Body& b, bool withVelocity);
    void applyMass(Body& b);
    void updateSweptRadius(Body& b);
    /// Continuous detection: pulls a fast body back to where its path first meets a surface.
    void clampFastMotion(Body& b);
    void syncSlots();
    void syncSlot(Slot& s);
    void writeBack(float dt);
    void buildJoint(Joint& j);
    void updateJoint(Joint& j, float dt);
    void checkBrokenJoints();
    void releaseJoint(Joint& j);
    bool isMover(const btCollisionObject& o) const;
    /// Wakes sleeping bodies around a collision object.
    void wakeAround(const btCollisionObject& o);
    Body* findOwner(const Slot& s) const;
    Body* bodyOf(const btCollisionObject& o) const;

    std::unique_ptr<btDefaultCollisionConfiguration>     mConfig;
    std::unique_ptr<btCollisionDispatcher>               mDispatcher;
    std::unique_ptr<GuardedBroadphase>                   mBroadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> mSolver;
    std::unique_ptr<btDiscreteDynamicsWorld>             mDynamics;
    std::unique_ptr<btOverlapFilterCallback>             mFilter;
    QueryIndex                                           mQueryIndex; ///< What rays and overlaps walk.
    bool                                                 mBodyIndexDirty = true;
    // Layers of the colliders that move (on bodies, characters), gathered at every sync.
    uint32_t mMoverLayers    = 0; ///< Every moving collider: a fixed trigger may report it.
    uint32_t mTriggerLayers  = 0; ///< Triggers carried by bodies: they report fixed colliders.
    uint32_t mListenerLayers = 0; ///< Moving colliders whose objects hear trigger calls.
    std::vector<Slot*> mNearSlots;   ///< Fixed colliders paired because a dynamic body is near.
    uint64_t           mNearPass = 0; ///< Counts the passes of markNearBodies.
    PhysicsStats mStats;
    // Bounds of the query trees as the last sync left them: query-only colliders move only there.
    btVector3 mQueryLo{0, 0, 0}, mQueryHi{0, 0, 0};
    bool      mHasQueryBounds = false;

    CollisionMatrix mMatrix;
    Vec3            mGravity{0.0f, -9.81f, 0.0f};
    std::set<std::pair<int, int>> mIgnoredPairs; ///< Slot ids, smaller first.

    std::vector<std::unique_ptr<Slot>>  mSlots; ///< By id; empty entries are free.
    std::vector<int>                    mFreeSlots;
    std::vector<Slot*>                  mPendingSlots;
    std::vector<Slot*>                  mNonStaticSlots;        ///< Walked at every sync.
    bool                                mWalkListDirty     = true; ///< Colliders came or went.
    bool                                mMaySleep          = false; ///< A body may be asleep (set by steps and sleep()).
    uint64_t                            mStaticChangesSeen = ~0ull;
    std::unordered_map<const Rigidbody*, std::unique_ptr<Body>> mBodies;
    std::vector<Body*>                  mBodyOrder; ///< Registration order, for deterministic steps.
    std::vector<Slot*>                  mTerrains;  ///< Slots whose rays are cast by the grid walk.
    std::vector<Slot*>                  mCharacters; ///< Character controllers' slots, in registration order.
    std::vector<std::unique_ptr<Joint>> mJoints;
    bool                                mOwnershipDirty = false;

    struct PairState {
        Ref<Collider> a, b;
        uint64_t      step    = 0;
        bool          trigger = false;
    };
    std::map<std::pair<int, int>, PairState> mPairs; ///< Touching pairs by slot ids.
    std::unique_ptr<ContactPass>             mContacts;
    uint64_t                                 mStepCount = 0;
    std::vector<std::unique_ptr<btCollisionShape>> mRetiredShapes; ///< Replaced shapes, freed after the compounds let go.
    btSphereShape                                  mPlaceholder{0.01f}; ///< Keeps a body without colliders bounded.
};

/// The slot id a contact point's part field carries, or -1.
int slotIdFromPart(int part);

} // namespace engine::physics_detail
