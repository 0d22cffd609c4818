#include "engine/physics/internal/ShapeBuilder.h"

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Heightfield.h"
#include "engine/physics/internal/Bounds.h"
#include "engine/physics/internal/Convert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>

namespace engine::physics_detail {

namespace {

constexpr float kMinExtent      = 1e-3f; ///< Smallest half extent or radius a shape is given, metres.
constexpr float kHullMargin     = 0.01f; ///< Bullet pads convex hulls outward by this, metres.
constexpr int   kTerrainChunk   = 16;    ///< Samples per side of the terrain ray accelerator's cells.
constexpr float kMinTerrainSpan = 1e-3f; ///< Keeps a flat terrain's bounds from collapsing, metres.

std::unique_ptr<btCollisionShape> capsule(const ShapeDesc& d) {
    float r        = std::max(d.radius, kMinExtent);
    float straight = std::max(0.0f, d.height - 2.0f * r);
    switch (d.axis) {
    case CapsuleAxis::X: return std::make_unique<btCapsuleShapeX>(r, straight);
    case CapsuleAxis::Z: return std::make_unique<btCapsuleShapeZ>(r, straight);
    default: return std::make_unique<btCapsuleShape>(r, straight);
    }
}

std::unique_ptr<btCollisionShape> hull(const ShapeDesc& d) {
    auto shape = std::make_unique<btConvexHullShape>();
    for (const Vec3& v : d.mesh->vertices) shape->addPoint(toBt(v * d.scale), false);
    shape->recalcLocalAabb();
    shape->optimizeConvexHull();
    shape->setMargin(kHullMargin);
    return shape;
}

std::unique_ptr<btCollisionShape> triangleMesh(Slot& s) {
    const ShapeDesc& d = s.applied;
    s.scaledVertices.resize(d.mesh->vertices.size());
    std::transform(d.mesh->vertices.begin(), d.mesh->vertices.end(), s.scaledVertices.begin(),
                   [&](const Vec3& v) { return v * d.scale; });
    // Bullet reads the triangles in place from the mesh asset, which the slot keeps alive.
    auto array = std::make_unique<btTriangleIndexVertexArray>(
        int(d.mesh->triangles.size() / 3), const_cast<int*>(d.mesh->triangles.data()), int(3 * sizeof(int)),
        int(s.scaledVertices.size()), reinterpret_cast<btScalar*>(s.scaledVertices.data()), int(sizeof(Vec3)));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    s.meshInterface = std::move(array);
    return shape;
}

std::unique_ptr<btCollisionShape> terrain(Slot& s) {
    const ShapeDesc&   d = s.applied;
    const Heightfield& h = *d.heightfield;
    float lo = h.minHeight(), hi = std::max(h.maxHeight(), h.minHeight() + kMinTerrainSpan);
    auto shape = std::make_unique<btHeightfieldTerrainShape>(h.columns(), h.rows(), h.heights().data(), lo, hi, 1, false);
    Vec2 cell = h.cellSize();
    shape->setLocalScaling(btVector3(cell.x * d.scale.x, d.scale.y, cell.y * d.scale.z));
    shape->buildAccelerator(kTerrainChunk);
    // Bullet centres a heightfield on its bounds; our terrain starts at the object origin.
    Vec3 centre(0.5f * h.size().x, 0.5f * (lo + hi), 0.5f * h.size().y);
    s.shapeOffset.setOrigin(toBt(centre * d.scale));
    return shape;
}

std::unique_ptr<btCollisionShape> makeShape(Slot& s) {
    const ShapeDesc& d = s.applied;
    switch (d.kind) {
    case ShapeKind::Box: return std::make_unique<btBoxShape>(toBt(glm::max(d.halfExtents, Vec3(kMinExtent))));
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(std::max(d.radius, kMinExtent));
    case ShapeKind::Capsule: return capsule(d);
    case ShapeKind::ConvexMesh: return d.mesh && !d.mesh->vertices.empty() ? hull(d) : nullptr;
    case ShapeKind::TriangleMesh: return d.mesh && !d.mesh->triangles.empty() ? triangleMesh(s) : nullptr;
    case ShapeKind::Heightfield: return d.heightfield ? terrain(s) : nullptr;
    }
    return nullptr;
}

/// Whether the shape's extents, scaled and offset, stay within the world's reach.
bool usableShape(const ShapeDesc& d) {
    Vec3 lo, hi;
    shape::localBounds(d, lo, hi);
    for (int k = 0; k < 3; ++k)
        if (!usableCoordinate(lo[k]) || !usableCoordinate(hi[k])) return false;
    return true;
}

} // namespace

void buildSlotShape(Slot& s) {
    const ShapeDesc& d = s.applied;
    s.shapeOffset      = btTransform::getIdentity();
    s.shapeOffset.setOrigin(toBt(d.center));
    s.meshInterface.reset();
    std::unique_ptr<btCollisionShape> shape;
    if (usableShape(d)) shape = makeShape(s);
    else {
        reportUnusableShape(s, "has a size, scale or centre that is not finite or beyond the world's reach");
        s.shapeOffset = btTransform::getIdentity();
    }
    // A mesh or terrain collider without data, or a collider too big or far out for Bullet's
    // trees, still gets a shape so that it can be placed; it is a point-sized sphere that the pair filter keeps out of every contact and query.
    s.hasGeometry = shape != nullptr;
    if (!shape) shape = std::make_unique<btSphereShape>(kMinExtent);
    shape->setUserPointer(&s);
    s.shape = std::move(shape);
}

} // namespace engine::physics_detail
