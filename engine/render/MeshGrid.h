#pragma once
// Helpers for building meshes out of parametric surfaces. Triangles are wound from the
// vertex normals, so a generator only has to get the normals right.

#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>

namespace engine::render {

/// A position and its outward normal.
struct SurfacePoint {
    Vec3 position;
    Vec3 normal;
};

/// Adds triangle (a, b, c), swapping b and c if needed so that it faces along its vertices' normals.
inline void appendOrientedTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 face = glm::cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    const Vec3 want = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (glm::dot(face, want) < 0.0f) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

/// Adds a (cols + 1) x (rows + 1) grid of vertices from `surface(s, t)` with s, t in 0..1
/// (also its texture coordinates) and two triangles per cell.
template <typename Surface>
void appendGrid(Mesh& mesh, int cols, int rows, Surface&& surface) {
    const auto first = uint32_t(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const float        s = float(c) / float(cols), t = float(r) / float(rows);
            const SurfacePoint p = surface(s, t);
            mesh.vertices.push_back(p.position);
            mesh.normals.push_back(p.normal);
            mesh.uv.push_back({s, t});
        }
    const auto stride = uint32_t(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const uint32_t i = first + uint32_t(r) * stride + uint32_t(c);
            appendOrientedTriangle(mesh, i, i + 1, i + stride + 1);
            appendOrientedTriangle(mesh, i, i + stride + 1, i + stride);
        }
}

} // namespace engine::render
