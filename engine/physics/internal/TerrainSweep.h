#pragma once
// Convex sweeps against a heightfield. Bullet's own concave sweep runs a continuous collision
// with penetration recovery on every triangle it is handed, which is most of what a soldier's
// capsule costs as it steps down onto the ground each frame; a sweep only translates its shape,
// and the GJK cast used here finds that first contact, to a millimetre, for less.

#include <LinearMath/btTransform.h>

class btCollisionObject;
class btConvexShape;

namespace engine::physics_detail {

/// One contact of a terrain sweep, in world space; the normal faces against the sweep.
struct TerrainSweepHit {
    float     fraction = 1;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
    int       part = -1, triangle = -1;
};

/// Where a terrain sweep's contacts go.
class TerrainSweepReceiver {
public:
    virtual ~TerrainSweepReceiver() = default;
    /// The fraction of the sweep a contact must come before to be reported.
    virtual float closest() const                   = 0;
    virtual void  report(const TerrainSweepHit& hit) = 0;
};

/// Sweeps `shape` (moved, not turned: its rotation is `from`'s) from `from` to `to` against the
/// heightfield collider `terrain`, reporting each contact nearer than the receiver's closest.
void sweepTerrain(const btConvexShape& shape, const btTransform& from, const btTransform& to, const btCollisionObject& terrain,
                  TerrainSweepReceiver& receiver);

} // namespace engine::physics_detail
