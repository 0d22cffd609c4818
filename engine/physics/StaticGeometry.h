#pragma once
// The world's fixed surfaces as triangles, for building the navigation mesh.

#include "engine/core/Types.h"

#include <cstdint>
#include <vector>

namespace engine {

class World;

/// Clears and fills `vertices` (world space, metres) and `triangles` (three indices each) with
/// every enabled, non-trigger collider on one of `layers` that no dynamic body carries: terrain,
/// boxes, meshes, and spheres and capsules tessellated coarsely. Character capsules are left out.
/// Each triangle (a, b, c) has (b − a) × (c − a) pointing out of the solid, up for floors. A
/// collider whose geometry is not finite or reaches beyond a million metres is left out, with a
/// warning naming it.
void collectStaticGeometry(World& world, std::vector<Vec3>& vertices, std::vector<int>& triangles, LayerMask layers);

/// A hash of the geometry that changes with any vertex or index, to tell when a navmesh is stale.
uint64_t staticGeometryHash(const std::vector<Vec3>& vertices, const std::vector<int>& triangles);

} // namespace engine
