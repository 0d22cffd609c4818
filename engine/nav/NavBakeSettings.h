#pragma once
// What a navmesh is baked for: the agent it must fit and the voxel grid it is built on.

#include <string>

namespace engine::nav {

inline constexpr int   kMinTileSize     = 16;  ///< Cells per tile side, at least.
inline constexpr int   kMaxTileSize     = 252; ///< Cells per tile side, at most (tile layers store 8-bit sizes).
inline constexpr float kMinCellSize     = 0.05f;
inline constexpr float kMaxCellSize     = 5.0f;
inline constexpr float kMaxWalkSlope    = 89.0f;
inline constexpr int   kMaxObstacleCap  = 65535; ///< Obstacle ids keep 16 bits for the slot.
inline constexpr int   kMinHeightCells  = 3;     ///< Recast needs the agent at least 3 cells tall.

struct NavBakeSettings {
    float agentRadius   = 0.5f;  ///< Clearance kept from walls and edges, metres.
    float agentHeight   = 2.0f;  ///< Headroom the agent needs, metres.
    float agentClimb    = 0.4f;  ///< Highest step the agent walks up, metres.
    float agentMaxSlope = 45.0f; ///< Steepest walkable ground, degrees.
    float cellSize      = 0.5f;  ///< Horizontal voxel size, metres.
    float cellHeight    = 0.2f;  ///< Vertical voxel size, metres.
    int   tileSize      = 64;    ///< Tile side in cells; carving rebuilds one tile at a time.
    float edgeMaxError  = 1.3f;  ///< How far simplified outlines may stray from the voxels, cells.
    int   maxObstacles  = 1024;  ///< Carving obstacles that can be in the mesh at once.
    int   threads       = 0;     ///< Baking threads, 0 for one per core the process may use; the result does not depend on it.
};

/// Empty when the settings can be baked, otherwise a message naming the first bad field.
std::string validate(const NavBakeSettings& settings);

} // namespace engine::nav
