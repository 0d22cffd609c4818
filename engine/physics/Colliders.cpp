// The primitive, mesh and terrain colliders: their settings and geometry.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Object.h"

#include <algorithm>
#include <cmath>

namespace engine {

BOCAGE_REGISTER(BoxCollider, Collider) {
    t.setting("center", &BoxCollider::center, range::kOffset);
    t.setting("size", &BoxCollider::size, range::kLength);
}

BOCAGE_REGISTER(SphereCollider, Collider) {
    t.setting("center", &SphereCollider::center, range::kOffset);
    t.setting("radius", &SphereCollider::radius, range::kLength);
}

BOCAGE_REGISTER(CapsuleCollider, Collider) {
    t.setting("center", &CapsuleCollider::center, range::kOffset);
    t.setting("radius", &CapsuleCollider::radius, range::kLength);
    t.setting("height", &CapsuleCollider::height, range::kLength);
    t.setting("direction", &CapsuleCollider::direction, engine::SettingRange{0, 2});
}

BOCAGE_REGISTER(MeshCollider, Collider) {
    t.setting("sharedMesh", &MeshCollider::sharedMesh);
    t.setting("convex", &MeshCollider::convex);
}

BOCAGE_REGISTER(TerrainCollider, Collider) { t.setting("terrainData", &TerrainCollider::terrainData); }

// Each shapeInputs() must carry every setting its makeShape() reads: Collider::shape() compares
// only these and the scale, so a setting left out could change without the geometry following.
Collider::ShapeInputs BoxCollider::shapeInputs() const { return {.center = center, .size = size}; }

ShapeDesc BoxCollider::makeShape(const Vec3& scale) const {
    ShapeDesc d;
    d.kind        = ShapeKind::Box;
    d.center      = center * scale;
    // Half extents stay non-negative under mirroring while the centre keeps the sign: size 2 at
    // scale -3 gives 3, and an offset of 1 becomes -3.
    d.halfExtents = glm::abs(size) * glm::abs(scale) * 0.5f;
    return d;
}

Collider::ShapeInputs SphereCollider::shapeInputs() const { return {.center = center, .radius = radius}; }

ShapeDesc SphereCollider::makeShape(const Vec3& scale) const {
    Vec3      s = glm::abs(scale);
    ShapeDesc d;
    d.kind   = ShapeKind::Sphere;
    d.center = center * scale;
    // A sphere can't stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes 1.5.
    d.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return d;
}

Collider::ShapeInputs CapsuleCollider::shapeInputs() const {
    return {.center = center, .radius = radius, .height = height, .axis = direction};
}

ShapeDesc CapsuleCollider::makeShape(const Vec3& scale) const {
    Vec3      s    = glm::abs(scale);
    int       axis = std::clamp(direction, 0, 2);
    ShapeDesc d;
    d.kind   = ShapeKind::Capsule;
    d.axis   = CapsuleAxis(axis);
    d.center = center * scale;
    // The two axes across the capsule scale its radius, the one along it its height. With
    // direction 1, radius 0.5, height 2 and scale (1, 3, 2), the radius is 1 and the height 6.
    d.radius = std::abs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Height counts the round ends, so it can't drop below the diameter.
    d.height = std::max(std::abs(height) * s[axis], 2.0f * d.radius);
    return d;
}

void MeshCollider::setMesh(std::shared_ptr<CollisionMesh> mesh) {
    // The old id no longer names the asset, so it is cleared. A different pointer makes shape()
    // rebuild; editing the same mesh in place does not.
    sharedMesh.id    = {};
    sharedMesh.asset = std::move(mesh);
}

Collider::ShapeInputs MeshCollider::shapeInputs() const { return {.convex = convex, .asset = sharedMesh.asset.get()}; }

ShapeDesc MeshCollider::makeShape(const Vec3& scale) const {
    ShapeDesc d;
    d.kind  = convex ? ShapeKind::ConvexMesh : ShapeKind::TriangleMesh;
    d.scale = scale;
    d.mesh  = sharedMesh.asset;
    return d;
}

void TerrainCollider::setHeightfield(std::shared_ptr<Heightfield> heightfield) {
    terrainData.id    = {};
    terrainData.asset = std::move(heightfield);
}

Collider::ShapeInputs TerrainCollider::shapeInputs() const { return {.asset = terrainData.asset.get()}; }

ShapeDesc TerrainCollider::makeShape(const Vec3& scale) const {
    ShapeDesc d;
    d.kind        = ShapeKind::Heightfield;
    // Absolute scale here matches heightAt(), so a mirrored terrain still extends toward +X and
    // +Z.
    d.scale       = glm::abs(scale);
    d.heightfield = terrainData.asset;
    return d;
}

float TerrainCollider::heightAt(const Vec3& worldPoint) const {
    Vec3 origin = transform().position();
    if (!terrainData) return origin.y;
    Vec3 s     = glm::abs(transform().lossyScale());
    // The floor avoids dividing by a zero scale. With the origin at y 10, scale 2 and a grid
    // height of 3, the result is 16.
    Vec3 local = (worldPoint - origin) / glm::max(s, Vec3(1e-6f));
    return origin.y + terrainData->heightAt(local.x, local.z) * s.y;
}

} // namespace engine
