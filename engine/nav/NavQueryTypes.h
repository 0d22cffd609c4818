#pragma once
// Results of navmesh queries.

#include "engine/core/Types.h"

#include <vector>

namespace engine::nav {

enum class PathStatus {
    Complete, ///< Reaches the goal.
    Partial,  ///< Ends at the reachable point nearest the goal.
    Invalid,  ///< No path: start or goal is off the navmesh.
};

/// A path as the corners an agent walks through, from the start to the end point.
struct NavPath {
    PathStatus        status = PathStatus::Invalid;
    std::vector<Vec3> corners;

    /// Sum of the straight legs between corners, metres.
    float length() const;
};

/// A point on the navmesh found by a query.
struct NavHit {
    Vec3  position;     ///< On the navmesh surface, metres.
    float distance = 0; ///< From the query point, metres.
};

/// The volume an obstacle cuts out of the navmesh, in world space.
struct NavObstacleShape {
    enum class Kind { Box, Cylinder };
    Kind  kind = Kind::Box;
    Vec3  center{0.0f};      ///< Centre of the volume, metres.
    Vec3  halfExtents{0.5f}; ///< Box half sizes along its own axes, metres.
    float yawDegrees = 0;    ///< Box turn about Y (positive turns +Z toward +X).
    float radius     = 0.5f; ///< Cylinder radius, metres.
    float height     = 2.0f; ///< Cylinder height, metres, centred on `center`.
};

} // namespace engine::nav
