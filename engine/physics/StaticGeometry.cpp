/*
 * Gathers the triangles of fixed colliders into one vertex list and one index list, and hashes
 * such lists so that a change can be noticed. Each collider's triangles are appended, checked, and
 * cut off again if unusable. The hash depends on order, so the same surfaces collected in another
 * order give a different value.
 */
#include "engine/physics/StaticGeometry.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SettingCodec.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Shape.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {
/// Geometry reaching farther than this from the world origin (or not finite) is left out of
/// what the navmesh is baked from, metres: no battlefield is that big, and Recast's rasteriser
/// overruns its clipping buffers on such triangles.
constexpr float kMaxGeometryCoordinate = 1e6f;

// Starts at `from`, so each collider's vertices are checked once and not again for later
// colliders.
bool usableVertices(const std::vector<Vec3>& vertices, size_t from) {
    for (size_t i = from; i < vertices.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (!std::isfinite(vertices[i][k]) || std::fabs(vertices[i][k]) > kMaxGeometryCoordinate) return false;
    return true;
}
} // namespace

void collectStaticGeometry(World& world, std::vector<Vec3>& vertices, std::vector<int>& triangles, LayerMask layers) {
    vertices.clear();
    triangles.clear();
    for (Collider* c : world.findAll<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || dynamic_cast<CharacterController*>(c)) continue;
        if (!layers.contains(c->object().layer())) continue;
        // Kinematic bodies stay in: only a body that the simulation moves rules its colliders out.
        if (Rigidbody* rb = c->attachedRigidbody(); rb && !rb->isKinematic) continue;
        const size_t firstVertex = vertices.size(), firstIndex = triangles.size();
        shape::appendTriangles(c->shape(), c->frame(), vertices, triangles);
        if (usableVertices(vertices, firstVertex)) continue;
        // Both lists return to their sizes from before this collider; keeping its indices would
        // leave them pointing at removed vertices.
        vertices.resize(firstVertex);
        triangles.resize(firstIndex);
        log::warning("static geometry: " + c->type().name() + " on '" + objectPathOf(&c->object()) +
                     "' is not finite or reaches beyond " + detail::numberText(kMaxGeometryCoordinate) +
                     " m: it is left out of the navmesh");
    }
}

namespace {
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime  = 1099511628211ull;

// FNV-1a over raw bytes, wrapping modulo 2^64. Taking the running hash as `h` lets calls be
// chained over several blocks.
uint64_t mix(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * kFnvPrime;
    return h;
}
} // namespace

uint64_t staticGeometryHash(const std::vector<Vec3>& vertices, const std::vector<int>& triangles) {
    uint64_t h      = kFnvOffset;
    // Hashing the counts first marks where vertices end and indices begin: with 12-byte vertices,
    // 2 vertices and 3 indices fill 36 bytes, as do 1 vertex and 6 indices.
    uint64_t counts[2] = {vertices.size(), triangles.size()};
    h               = mix(h, counts, sizeof counts);
    h               = mix(h, vertices.data(), vertices.size() * sizeof(Vec3));
    return mix(h, triangles.data(), triangles.size() * sizeof(int));
}

} // namespace engine
