/*
 * Turns a ShapeDesc into triangles, point tests, bounds and a volume, each by switching on the
 * shape kind. Boxes, spheres and capsules are placed by `center`, whereas meshes and terrain
 * ignore it and use `scale` instead. Spheres and capsules share one set of dimensions and one
 * tessellator, a sphere being a capsule with no straight part. The append functions add to the
 * caller's vectors, so several shapes can be gathered into one mesh.
 */
#include "engine/physics/Shape.h"

#include "engine/core/Math.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Heightfield.h"

#include <algorithm>
#include <cmath>

namespace engine::shape {

namespace {

constexpr int kRoundSegments = 8; ///< Around a sphere or capsule: coarse, enough for navigation.
constexpr int kCapRings      = 2; ///< Rings per hemisphere between the pole and the equator.

/// Capsule along its axis: radius, and half the straight part.
struct CapsuleDims {
    float radius, halfStraight;
};
CapsuleDims capsuleDims(const ShapeDesc& s) {
    if (s.kind == ShapeKind::Sphere) return {s.radius, 0.0f};
    // Height counts both caps: height 2 and radius 0.5 leave a straight part of 1, so half is 0.5.
    // A height below twice the radius clamps to 0 and gives a sphere.
    return {s.radius, std::max(0.0f, s.height * 0.5f - s.radius)};
}

/// Maps a point of a Y-axis capsule to the shape's axis (cyclic permutation keeps handedness).
Vec3 alongAxis(const Vec3& p, CapsuleAxis a) {
    switch (a) {
    case CapsuleAxis::X: return {p.y, p.z, p.x};
    case CapsuleAxis::Z: return {p.z, p.x, p.y};
    default: return p;
    }
}

// Lays out the top pole, then the rings from top to bottom, then the bottom pole, and joins
// neighbours by index. A sphere gets 3 rings, 26 vertices and 48 triangles; a capsule with a
// straight part gets 4 rings, 34 vertices and 64 triangles. Vertices lie on the true surface, so
// the flat facets cut slightly inside it.
void appendRound(const ShapeDesc& s, const Mat4& m, std::vector<Vec3>& v, std::vector<int>& t) {
    auto [r, half] = capsuleDims(s);
    int  base      = int(v.size());
    // Rings from the top pole down to the bottom pole; each hemisphere has kCapRings rings.
    std::vector<std::pair<float, float>> rings; // (y, ring radius)
    for (int i = 1; i <= kCapRings; ++i) {
        // The angle is measured from the pole: 45° for the first ring and 90°, the equator, for
        // the second. The pole itself is a single vertex, added separately.
        float a = math::kPi * 0.5f * float(i) / float(kCapRings);
        rings.push_back({half + r * std::cos(a), r * std::sin(a)});
    }
    // A sphere shares its equator ring between both halves.
    for (int i = half > 0 ? kCapRings : kCapRings - 1; i >= 1; --i) {
        float a = math::kPi * 0.5f * float(i) / float(kCapRings);
        rings.push_back({-half - r * std::cos(a), r * std::sin(a)});
    }
    // The centre is added after the axis swap because it is already in the object's frame.
    auto put = [&](const Vec3& p) { v.push_back(Vec3(m * Vec4(alongAxis(p, s.axis) + s.center, 1.0f))); };
    put({0, half + r, 0});
    for (auto [y, rr] : rings)
        for (int k = 0; k < kRoundSegments; ++k) {
            float a = 2.0f * math::kPi * float(k) / float(kRoundSegments);
            put({rr * std::cos(a), y, rr * std::sin(a)});
        }
    put({0, -half - r, 0});
    int top = base, bottom = base + 1 + int(rings.size()) * kRoundSegments;
    // The modulo closes the ring: segment 8 is segment 0 again, so the seam needs no duplicate
    // vertices.
    auto ring = [&](int ri, int k) { return base + 1 + ri * kRoundSegments + (k % kRoundSegments); };
    // Winding chosen so that (b − a) × (c − a) points outward.
    for (int k = 0; k < kRoundSegments; ++k) t.insert(t.end(), {top, ring(0, k + 1), ring(0, k)});
    for (int ri = 0; ri + 1 < int(rings.size()); ++ri)
        for (int k = 0; k < kRoundSegments; ++k) {
            t.insert(t.end(), {ring(ri, k), ring(ri, k + 1), ring(ri + 1, k)});
            t.insert(t.end(), {ring(ri, k + 1), ring(ri + 1, k + 1), ring(ri + 1, k)});
        }
    int last = int(rings.size()) - 1;
    for (int k = 0; k < kRoundSegments; ++k) t.insert(t.end(), {bottom, ring(last, k), ring(last, k + 1)});
}

void appendBox(const ShapeDesc& s, const Mat4& m, std::vector<Vec3>& v, std::vector<int>& t) {
    int base = int(v.size());
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of the index choose the sign of x, y and z, so corner 5 (binary 101) is
        // (+,−,+). The face table depends on this numbering.
        Vec3 c((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        v.push_back(Vec3(m * Vec4(s.center + c * s.halfExtents, 1.0f)));
    }
    // Two triangles per face, outward.
    static constexpr int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                          {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : kFaces) t.insert(t.end(), {base + f[0], base + f[1], base + f[2]});
}

void appendMesh(const ShapeDesc& s, const Mat4& m, std::vector<Vec3>& v, std::vector<int>& t) {
    if (!s.mesh) return;
    int base = int(v.size());
    for (const Vec3& p : s.mesh->vertices) v.push_back(Vec3(m * Vec4(p * s.scale, 1.0f)));
    // Mesh indices count from 0, so they are shifted past the vertices already in the list.
    for (int i : s.mesh->triangles) t.push_back(base + i);
}

void appendTerrain(const ShapeDesc& s, const Mat4& m, std::vector<Vec3>& v, std::vector<int>& t) {
    if (!s.heightfield) return;
    const Heightfield& h    = *s.heightfield;
    int                base = int(v.size());
    Vec2               cell = h.cellSize();
    v.reserve(v.size() + size_t(h.columns()) * h.rows());
    for (int z = 0; z < h.rows(); ++z)
        for (int x = 0; x < h.columns(); ++x)
            v.push_back(Vec3(m * Vec4(Vec3(x * cell.x, h.sample(x, z), z * cell.y) * s.scale, 1.0f)));
    t.reserve(t.size() + size_t(h.columns() - 1) * (h.rows() - 1) * 6);
    for (int z = 0; z + 1 < h.rows(); ++z)
        for (int x = 0; x + 1 < h.columns(); ++x) {
            // Vertices are stored row by row along x, so one step in z skips a whole row: with 3
            // columns, (1,1) is base + 4. Both triangles share the i10–i01 diagonal and face +Y
            // when the scale is positive.
            int i00 = base + z * h.columns() + x, i10 = i00 + 1, i01 = i00 + h.columns(), i11 = i01 + 1;
            t.insert(t.end(), {i00, i01, i10, i10, i01, i11});
        }
}

// Tests the point against the plane of each triangle. The average of the vertices lies inside a
// convex mesh and shows which side is inward, so triangle winding does not matter. The caller must
// have checked that the mesh is not null.
bool convexContains(const ShapeDesc& s, const Vec3& p) {
    const CollisionMesh& mesh = *s.mesh;
    if (mesh.vertices.empty()) return false;
    Vec3 centroid(0.0f);
    for (const Vec3& q : mesh.vertices) centroid += q * s.scale;
    centroid /= float(mesh.vertices.size());
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        Vec3 a = mesh.vertices[mesh.triangles[i]] * s.scale, b = mesh.vertices[mesh.triangles[i + 1]] * s.scale,
             c = mesh.vertices[mesh.triangles[i + 2]] * s.scale;
        Vec3 n = glm::cross(b - a, c - a);
        if (glm::dot(n, centroid - a) > 0) n = -n; // Face the plane away from the inside.
        // A point on the plane counts as inside, and a triangle without area has a zero normal and
        // so rejects nothing.
        if (glm::dot(n, p - a) > 0) return false;
    }
    return true;
}

} // namespace

void appendTriangles(const ShapeDesc& s, const Mat4& toWorld, std::vector<Vec3>& vertices, std::vector<int>& triangles) {
    switch (s.kind) {
    case ShapeKind::Box: appendBox(s, toWorld, vertices, triangles); break;
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: appendRound(s, toWorld, vertices, triangles); break;
    case ShapeKind::ConvexMesh:
    case ShapeKind::TriangleMesh: appendMesh(s, toWorld, vertices, triangles); break;
    case ShapeKind::Heightfield: appendTerrain(s, toWorld, vertices, triangles); break;
    }
}

bool contains(const ShapeDesc& s, const Vec3& local) {
    Vec3 p = local - s.center;
    switch (s.kind) {
    case ShapeKind::Box: return glm::all(glm::lessThanEqual(glm::abs(p), s.halfExtents));
    case ShapeKind::Sphere: return glm::dot(p, p) <= s.radius * s.radius;
    case ShapeKind::Capsule: {
        auto [r, half] = capsuleDims(s);
        float along    = p[int(s.axis)];
        Vec3  axisPoint(0.0f);
        // Finds the nearest point on the capsule's core segment. With radius 0.5 and half 0.5, a
        // point 0.9 up the axis clamps to 0.5 and is 0.4 away, so it is inside. The enum values
        // index the vector and must stay 0, 1 and 2.
        axisPoint[int(s.axis)] = std::clamp(along, -half, half);
        Vec3 d = p - axisPoint;
        return glm::dot(d, d) <= r * r;
    }
    // Passes `local` rather than `p`, because mesh vertices are not shifted by the centre.
    case ShapeKind::ConvexMesh: return s.mesh && convexContains(s, local);
    case ShapeKind::TriangleMesh:
    case ShapeKind::Heightfield: return false;
    }
    return false;
}

void localBounds(const ShapeDesc& s, Vec3& min, Vec3& max) {
    switch (s.kind) {
    case ShapeKind::Box: min = s.center - s.halfExtents, max = s.center + s.halfExtents; return;
    case ShapeKind::Sphere: min = s.center - Vec3(s.radius), max = s.center + Vec3(s.radius); return;
    case ShapeKind::Capsule: {
        auto [r, half] = capsuleDims(s);
        Vec3 e(r);
        // The caps reach one radius in every direction, and the straight part adds only along the
        // axis: radius 0.5 and half 0.5 along Y give extents (0.5, 1, 0.5).
        e[int(s.axis)] += half;
        min = s.center - e, max = s.center + e;
        return;
    }
    case ShapeKind::ConvexMesh:
    case ShapeKind::TriangleMesh:
        min = max = Vec3(0.0f);
        if (s.mesh && !s.mesh->vertices.empty()) {
            // Starts from a real vertex, since starting from zero would stretch the box to the
            // origin for a mesh that lies away from it. A missing or empty mesh keeps the zero
            // box.
            min = max = s.mesh->vertices.front() * s.scale;
            for (const Vec3& p : s.mesh->vertices) min = glm::min(min, p * s.scale), max = glm::max(max, p * s.scale);
        }
        return;
    case ShapeKind::Heightfield:
        min = max = Vec3(0.0f);
        if (s.heightfield) {
            const Heightfield& h = *s.heightfield;
            Vec3 a(0.0f, h.minHeight(), 0.0f), b(h.size().x, h.maxHeight(), h.size().y);
            // Sorted after scaling, because a negative scale swaps the corners: a size of 10 with
            // scale −1 spans −10 to 0.
            min = glm::min(a * s.scale, b * s.scale), max = glm::max(a * s.scale, b * s.scale);
        }
        return;
    }
}

float volume(const ShapeDesc& s) {
    switch (s.kind) {
    case ShapeKind::Box: return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ShapeKind::Sphere: return 4.0f / 3.0f * math::kPi * s.radius * s.radius * s.radius;
    case ShapeKind::Capsule: {
        auto [r, half] = capsuleDims(s);
        // A cylinder plus the two caps, which together make one full sphere. Radius 0.5 and half
        // 0.5 give about 0.785 + 0.524 = 1.309.
        return math::kPi * r * r * (2.0f * half) + 4.0f / 3.0f * math::kPi * r * r * r;
    }
    default: {
        // Meshes and terrain use their bounding box, which overestimates most solids and is 0 for
        // a missing mesh or a completely flat one.
        Vec3 lo, hi;
        localBounds(s, lo, hi);
        Vec3 e = hi - lo;
        return e.x * e.y * e.z;
    }
    }
}

} // namespace engine::shape
