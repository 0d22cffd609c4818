#pragma once
// Ray casts against a heightfield by walking its grid cell by cell along the ray, skipping cells
// the ray passes above and stopping at the first face it meets. Far cheaper than testing every
// triangle near a long line-of-sight ray.

#include "engine/core/Types.h"

namespace engine {
class Heightfield;
}

namespace engine::physics_detail {

/// First upward-facing terrain face along a ray given in the terrain's frame (first sample at the
/// origin, `scale` applied to the grid and heights); `dir` is a unit vector. Returns false on a miss.
bool raycastHeightfield(const Heightfield& h, const Vec3& scale, const Vec3& origin, const Vec3& dir, float maxDistance,
                        float& distance, Vec3& normal);

} // namespace engine::physics_detail
