#pragma once
// The geometry of one collider in its object's frame, with the object's scale applied. The physics
// system builds its shapes from this, and navigation and queries tessellate or test it directly.

#include "engine/core/Types.h"

#include <memory>
#include <vector>

namespace engine {

struct CollisionMesh;
class Heightfield;

enum class ShapeKind { Box, Sphere, Capsule, ConvexMesh, TriangleMesh, Heightfield };

/// Axis of a capsule in its object's frame.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

struct ShapeDesc {
    ShapeKind   kind = ShapeKind::Box;
    Vec3        center{0.0f};      ///< Offset of the shape from the object origin, metres.
    Vec3        halfExtents{0.5f}; ///< Box.
    float       radius = 0.5f;     ///< Sphere and capsule.
    float       height = 2.0f;     ///< Capsule length tip to tip, at least twice the radius.
    CapsuleAxis axis   = CapsuleAxis::Y;
    Vec3        scale{1.0f};       ///< Applied to mesh vertices and terrain extents.
    std::shared_ptr<const CollisionMesh> mesh;
    std::shared_ptr<const Heightfield>   heightfield;

    bool operator==(const ShapeDesc&) const = default;
};

namespace shape {

/// Appends the shape's surface as triangles in the frame given by `toWorld` (position and
/// rotation); each triangle (a, b, c) has (b − a) × (c − a) pointing out of the solid.
void appendTriangles(const ShapeDesc& s, const Mat4& toWorld, std::vector<Vec3>& vertices, std::vector<int>& triangles);
/// True when a point in the shape's frame lies inside it; open surfaces (meshes that are not
/// convex, terrain) contain nothing.
bool contains(const ShapeDesc& s, const Vec3& local);
/// Bounds in the shape's frame.
void localBounds(const ShapeDesc& s, Vec3& min, Vec3& max);
/// Volume in cubic metres (convex meshes by their bounds), used to share a body's mass.
float volume(const ShapeDesc& s);

} // namespace shape
} // namespace engine
