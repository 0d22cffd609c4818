#pragma once
// Counters of the physics system's upkeep, for tests and benchmarks.

#include <cstdint>

namespace engine {

struct PhysicsStats {
    /// Colliders written to a new world pose since the system began (their objects, not bodies).
    uint64_t placements = 0;
    /// Enabled colliders held in the query trees alone, out of Bullet's broadphase.
    int queryOnlyColliders = 0;
    /// Enabled colliders Bullet pairs: its own objects and the parts of bodies.
    int pairedColliders = 0;
    /// Sphere overlap queries answered since the system began.
    uint64_t overlapQueries = 0;
};

} // namespace engine
