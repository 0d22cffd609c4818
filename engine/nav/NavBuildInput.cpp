/*
 * Gathers triangle meshes into one shared vertex and index list and checks that list before a
 * bake. Appending does no checking, so bad indices or positions surface only in validate, which
 * stops at the first problem.
 */
#include "engine/nav/NavBuildInput.h"

#include <cmath>
#include <limits>

namespace engine::nav {

namespace {
/// Farthest a vertex may lie from the world origin, metres; Recast's rasteriser loses the
/// precision its clipping buffers are sized for on triangles beyond.
constexpr float kMaxVertexCoordinate = 1e6f;
} // namespace

void NavBuildInput::append(const std::vector<Vec3>& moreVertices, const std::vector<int>& moreTriangles) {
    // Taken before the insert, while it still equals the first new vertex's index: with 4 vertices
    // present, triangle 0 1 2 is stored as 4 5 6.
    const int base = int(vertices.size());
    vertices.insert(vertices.end(), moreVertices.begin(), moreVertices.end());
    for (int index : moreTriangles) triangles.push_back(index + base);
}

std::string validate(const NavBuildInput& input) {
    // Comes first so that the narrowing to int for the index check below cannot overflow.
    if (input.vertices.size() > size_t(std::numeric_limits<int>::max()))
        return "nav bake input: more vertices than an int can index";
    if (input.triangles.size() % 3 != 0)
        return "nav bake input: " + std::to_string(input.triangles.size()) +
               " triangle indices is not a multiple of 3";
    if (input.triangles.empty()) return "nav bake input: no triangles to bake";
    for (size_t i = 0; i < input.vertices.size(); ++i) {
        const Vec3& v = input.vertices[i];
        // NaN compares false with everything, so the distance test below would let it through.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "nav bake input: vertex " + std::to_string(i) + " is not a finite position";
        if (std::fabs(v.x) > kMaxVertexCoordinate || std::fabs(v.y) > kMaxVertexCoordinate || std::fabs(v.z) > kMaxVertexCoordinate)
            return "nav bake input: vertex " + std::to_string(i) + " lies more than a million metres from the origin";
    }
    const int vertexCount = int(input.vertices.size());
    for (size_t i = 0; i < input.triangles.size(); ++i) {
        const int index = input.triangles[i];
        // Dividing the position by 3 names the triangle: a bad index at position 7 is reported as
        // triangle 2.
        if (index < 0 || index >= vertexCount)
            return "nav bake input: triangle " + std::to_string(i / 3) + " uses vertex " + std::to_string(index) +
                   " but there are " + std::to_string(vertexCount) + " vertices";
    }
    return {};
}

} // namespace engine::nav
