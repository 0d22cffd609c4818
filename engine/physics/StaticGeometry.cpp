/*
 * Gathers the triangles of colliders that stay put into two flat arrays and reduces those arrays
 * to one 64-bit number. Comparing that number with a stored one shows whether the geometry has
 * changed without keeping the old arrays.
 */
#include "engine/physics/StaticGeometry.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape.h"

#include <cstring>

namespace engine {

void collectStaticGeometry(World& world, std::vector<Vec3>& vertices, std::vector<int>& triangles, LayerMask layers) {
    vertices.clear();
    triangles.clear();
    for (Collider* c : world.findAll<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
        if (!layers.contains(c->object().layer())) continue;
        // A kinematic body's colliders still count as fixed; only a body that is not kinematic
        // takes its colliders out.
        if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
        shape::appendTriangles(c->shape(), c->frame(), vertices, triangles);
    }
}

namespace {
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime  = 1099511628211ull;

uint64_t mix(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}
} // namespace

uint64_t staticGeometryHash(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    uint64_t h      = kFnvOffset;
    uint64_t counts[2] = {vertices.size(), triangles.size()};
    // The sizes go in first, so the boundary between the two arrays is part of the hash and not
    // just their joined bytes.
    h               = mix(h, counts, sizeof counts);
    h               = mix(h, vertices.data(), vertices.size() * sizeof(Vec3));
    return mix(h, triangles.data(), triangles.size() * sizeof(int));
}

} // namespace engine
