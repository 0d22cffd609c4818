#pragma once
// What the physics system keeps per collider, body and joint next to the Bullet objects.

#include "engine/core/Ref.h"
#include "engine/physics/Shape.h"
#include "engine/physics/internal/QueryIndex.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class HingeJoint;
class Transform;
} // namespace engine

namespace engine::physics_detail {

class PhysicsWorld;
struct Body;

/// How a collider is represented in Bullet.
enum class SlotKind {
    Standalone, ///< Its own collision object placed from its Transform (static colliders, characters).
    Child,      ///< A child shape of its body's compound.
    Follower,   ///< Its own collision object carried by its body (triggers, non-convex meshes).
};

/// Tags what a Bullet collision object stands for (its user index).
enum ObjectTag : int { kTagSlot = 1, kTagBody = 2 };

struct Slot {
    int           id = -1;
    PhysicsWorld* world    = nullptr;
    Collider*     collider = nullptr;
    Ref<Collider> ref;

    ShapeDesc applied;           ///< Geometry the Bullet shape was built from.
    uint32_t  shapeVersion = 0;  ///< The collider's shape version `applied` was last compared with.
    int       layer     = 0;
    bool      trigger   = false;
    bool      character = false;
    bool      hasGeometry = false; ///< False for a mesh or terrain collider without data.
    bool      ownRaycast  = false; ///< A fixed terrain: rays walk its grid instead of asking Bullet.
    bool      queryOnly   = false; ///< Held in the query trees alone: no contact or heard trigger call can involve it.
    bool      listens     = false; ///< A component on its object or its body's hears trigger calls.
    size_t    heardCount  = ~size_t(0); ///< Components on those objects when `listens` was judged.
    bool      nearBody    = false; ///< A dynamic body it may touch is near (fixed colliders only).
    bool      boundsReported = false; ///< Its unusable bounds or geometry were logged.
    uint64_t  nearPass    = 0;     ///< The last pass that found such a body near.
    SlotKind  kind      = SlotKind::Standalone;

    std::unique_ptr<btCollisionShape>        shape;
    std::unique_ptr<btStridingMeshInterface> meshInterface;
    std::vector<Vec3>                        scaledVertices; ///< Triangle mesh data Bullet reads in place.
    btTransform                              shapeOffset = btTransform::getIdentity(); ///< Shape in the collider frame.

    Body*      owner      = nullptr;
    int        childIndex = -1;      ///< In the owner's compound.
    btTransform local     = btTransform::getIdentity(); ///< Collider frame in the owner's object frame.
    Transform* parent     = nullptr; ///< Parent when ownership was resolved; a change re-resolves it.

    std::unique_ptr<btCollisionObject> object; ///< Standalone and follower kinds.
    QueryLeaf                          queryLeaf; ///< The object's place in its layer's query tree.
    uint64_t                           version = ~0ull; ///< Transform version last placed.
    bool                               inWorld = false;

    /// The collider frame in world space, as Bullet has it now.
    btTransform worldFrame() const;
    /// The shape in world space, as Bullet has it now.
    btTransform shapeWorld() const;
};

struct Body {
    Rigidbody*    rigidbody = nullptr;
    PhysicsWorld* world     = nullptr;

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody>     body;
    std::vector<Slot*>               children;  ///< In compound order.
    std::vector<Slot*>               followers;
    uint32_t                         layerBits = 0; ///< Layers of the children, for quick query rejection.
    QueryLeaf                        queryLeaf;     ///< The body's place in the bodies' query tree.

    Vec3     com{0.0f};           ///< Centre of mass in the object frame (Bullet's body origin).
    Vec3     inertia{1.0f};       ///< Principal moments, kg·m².
    uint64_t version    = ~0ull;  ///< Object transform version last written or read.
    bool     shapeDirty = true;   ///< Compound and mass need rebuilding.
    bool     direct     = false;  ///< Bullet holds the one collider's shape itself, without the compound.
    bool     inWorld    = false;
    bool     boundsReported = false; ///< Its unusable bounds were logged.
    bool     kinematic  = false;
    int      joints     = 0;      ///< Joints touching this body.
    bool     touching   = false;  ///< Had a contact in the last step.

    // Settings applied to Bullet, compared each step against the component's.
    float                  mass = -1, sleepThreshold = -1;
    btVector3              linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
    float                  sweptRadius = 0; ///< Continuous detection's probe, metres; 0 when off.
    std::optional<Vec3>    centerOfMass;
    Vec3                   gravity{0.0f};

    btVector3 preVelocity{0, 0, 0}; ///< Before the solver of the last step.
    btVector3 preOrigin{0, 0, 0};   ///< Centre of mass before the last step.
    std::optional<Vec3> movePosition;
    std::optional<Quat> moveRotation;
};

struct Joint {
    HingeJoint*     hinge = nullptr;
    Ref<HingeJoint> ref;
    Body*           a = nullptr;
    Body*           b = nullptr; ///< Null: the world.
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    bool            inWorld = false;
    bool            dirty   = true; ///< Needs (re)building: a body changed.
};

} // namespace engine::physics_detail
