#pragma once
// Bounds that Bullet's broadphase, the compounds' trees and the query trees may hold. A tree
// balanced over bounds that are not finite, or so far out that their sums overflow, splits
// wrongly and frees nodes twice; a collider whose bounds are such (a NaN or enormous pose or
// size, however it came) is kept out, with one error naming it.

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <cmath>

namespace engine::physics_detail {

struct Slot;

/// Farthest a collider's bounds may reach from the world origin, metres, in each axis.
inline constexpr float kMaxWorldCoordinate = 1e7f;

inline bool usableCoordinate(float x) { return std::isfinite(x) && std::fabs(x) <= kMaxWorldCoordinate; }
inline bool usablePoint(const btVector3& p) { return usableCoordinate(p.x()) && usableCoordinate(p.y()) && usableCoordinate(p.z()); }
inline bool usableBounds(const btVector3& lo, const btVector3& hi) {
    for (int k = 0; k < 3; ++k)
        if (!usableCoordinate(lo[k]) || !usableCoordinate(hi[k]) || lo[k] > hi[k]) return false;
    return true;
}

/// Logs, once per collider or body, that `o` is held out of the trees for bounds `lo`..`hi`.
void reportUnusableBounds(const btCollisionObject& o, const btVector3& lo, const btVector3& hi);
/// Logs, once per collider, why its shape is replaced by a point that meets nothing.
void reportUnusableShape(Slot& s, const char* fault);

/// Bullet's broadphase, refusing unusable bounds: a proxy given them is parked in an empty box
/// beyond the world, where the pair filter lets it meet nothing.
class GuardedBroadphase : public btDbvtBroadphase {
public:
    static bool parked(const btBroadphaseProxy& p) { return p.m_aabbMin == parking() && p.m_aabbMax == parking(); }

    btBroadphaseProxy* createProxy(const btVector3& lo, const btVector3& hi, int shapeType, void* user, int group,
                                   int mask, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* dispatcher) override;

private:
    static btVector3 parking() { return btVector3(2 * kMaxWorldCoordinate, 2 * kMaxWorldCoordinate, 2 * kMaxWorldCoordinate); }
};

} // namespace engine::physics_detail
