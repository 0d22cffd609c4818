#pragma once
// Exact ray and sphere tests against boxes, spheres and capsules in their own frame, cheaper than
// Bullet's general convex cast and contact test. A ray that starts inside a shape does not hit it.

#include "engine/physics/Shape.h"

namespace engine::physics_detail {

/// Whether the shape is one of the kinds `raycastPrimitive` and `sphereTouchesPrimitive` handle.
bool isPrimitive(const ShapeDesc& s);

/// First entry of a ray into the shape, both in the shape's frame with its centre at the origin;
/// `dir` is a unit vector. Returns false on a miss and when `origin` is inside.
bool raycastPrimitive(const ShapeDesc& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
                      Vec3& normal);

/// Whether a sphere of `radius` at `centre` (in the shape's frame, centre at the origin) overlaps
/// or touches the shape.
bool sphereTouchesPrimitive(const ShapeDesc& s, const Vec3& centre, float radius);

} // namespace engine::physics_detail
