#pragma once
// Levels for navigation tests, as triangle soups: flat floors and solid boxes.

#include "engine/nav/NavBuildInput.h"

#include <cmath>

namespace navtest {

using engine::Vec3;

/// Frame time of the navigation tests' worlds (s).
inline constexpr float kFrame = 1.0f / 30.0f;

/// Distance between two points seen from above (m).
inline float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

/// A flat floor at height `y` spanning `minX..maxX` and `minZ..maxZ`, as two triangles.
inline void addFloor(engine::nav::NavBuildInput& in, float minX, float minZ, float maxX, float maxZ, float y = 0) {
    in.append({{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}}, {0, 2, 1, 0, 3, 2});
}

/// A closed axis-aligned box from `min` to `max`.
inline void addBox(engine::nav::NavBuildInput& in, const Vec3& min, const Vec3& max) {
    std::vector<Vec3> v;
    for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
    in.append(v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
}

/// A 40 m floor around the origin, split at z = 0 by a 3 m wall from x = -10 to 10.
inline engine::nav::NavBuildInput floorWithWall() {
    engine::nav::NavBuildInput in;
    addFloor(in, -20, -20, 20, 20);
    addBox(in, {-10, 0, -0.5f}, {10, 3, 0.5f});
    return in;
}

/// The door in the middle of twoDoors(), and the far one round the side.
inline constexpr float kDoorHalfWidth = 1.5f;
inline constexpr float kSideDoorMinX  = 12.0f, kSideDoorMaxX = 15.0f;

/// A 40 m floor split at z = 0 by a wall right across, with a 3 m door at x = 0 and another
/// at x = 12..15; and a floor 6 m off to the side that no path reaches.
inline engine::nav::NavBuildInput twoDoors() {
    engine::nav::NavBuildInput in;
    addFloor(in, -20, -20, 20, 20);
    addBox(in, {-21, 0, -0.5f}, {-kDoorHalfWidth, 3, 0.5f});
    addBox(in, {kDoorHalfWidth, 0, -0.5f}, {kSideDoorMinX, 3, 0.5f});
    addBox(in, {kSideDoorMaxX, 0, -0.5f}, {21, 3, 0.5f});
    addFloor(in, 26, -5, 36, 5);
    return in;
}

} // namespace navtest
