#pragma once
// The triangles a navmesh is baked from, in world space. Winding does not matter: a triangle
// is walkable when its slope, up or down, is within the agent's limit.

#include "engine/core/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::nav {

struct NavBuildInput {
    std::vector<Vec3> vertices;  ///< World positions, metres.
    std::vector<int>  triangles; ///< Three vertex indices per triangle.

    int  triangleCount() const { return int(triangles.size() / 3); }
    /// Appends another mesh, offsetting its indices.
    void append(const std::vector<Vec3>& vertices, const std::vector<int>& triangles);
};

/// Empty when the input can be baked, otherwise a message naming the first bad vertex (not
/// finite, or beyond a million metres) or triangle.
std::string validate(const NavBuildInput& input);

/// Called on the baking thread with the fraction of tiles done, 0..1.
using NavBakeProgress = std::function<void(float fraction)>;

} // namespace engine::nav
