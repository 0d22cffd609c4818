#pragma once
// The physics of one world: one Bullet step per fixed step, the layer matrix and the scene
// queries. Components reach it through world.system<PhysicsSystem>(); game code usually calls
// the shorthands in Physics.h.

#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsStats.h"

#include <limits>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Collider;
class World;

namespace physics_detail {
class PhysicsWorld;
}

class PhysicsSystem : public Subsystem {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    PhysicsSystem();
    ~PhysicsSystem() override;

    void fixedStep(World& world) override;

    /// m/s²; (0, −9.81, 0) unless changed.
    Vec3 gravity() const;
    void setGravity(const Vec3& g);

    // Which colliders may touch.
    const CollisionMatrix& layerMatrix() const;
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    /// Applies the rules in order on top of the current matrix.
    void applyLayerRules(const std::vector<LayerRule>& rules);
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool collisionIgnored(const Collider& a, const Collider& b);

    // Queries. Directions need not be unit length; a zero direction finds nothing. A ray never
    // reports a collider that contains its start point.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                 LayerMask layers = layer::kDefaultQueryMask, bool includeTriggers = false);
    /// Every collider on the ray, nearest first, one hit per collider, into `out`.
    void raycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out, float maxDistance = kUnlimited,
                    LayerMask layers = layer::kDefaultQueryMask, bool includeTriggers = false);
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = kUnlimited,
                                       LayerMask layers = layer::kDefaultQueryMask, bool includeTriggers = false);
    /// The first collider on the segment from `start` to `end`.
    bool linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, LayerMask layers = layer::kDefaultQueryMask,
                  bool includeTriggers = false);
    /// Sweeps a sphere of `radius` metres; colliders it overlaps at the start are not reported.
    bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance = kUnlimited,
                    LayerMask layers = layer::kDefaultQueryMask, bool includeTriggers = false);
    /// Colliders touching or inside the sphere, in a stable order.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, LayerMask layers = layer::kDefaultQueryMask,
                                         bool includeTriggers = false);
    /// As above into the caller's buffer; returns how many were written (at most its size).
    int overlapSphere(const Vec3& center, float radius, std::span<Collider*> out, LayerMask layers = layer::kDefaultQueryMask,
                      bool includeTriggers = false);

    /// Brings the physics scene up to date with the objects now; queries do this themselves.
    void syncTransforms();

    PhysicsStats stats() const;

    /// The Bullet side, for the physics module's own components.
    physics_detail::PhysicsWorld& detail() { return *mWorld; }

private:
    void prepareQuery();

    std::unique_ptr<physics_detail::PhysicsWorld> mWorld;
    World*                                        mOwner = nullptr; ///< Learnt at the first step.
    uint64_t                                      mSyncedFrame = ~0ull;
    double                                        mSyncedFixedTime = -1;
    std::vector<Collider*>                        mScratch;
};

} // namespace engine
