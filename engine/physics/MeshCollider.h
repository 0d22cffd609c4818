#pragma once

#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Collider.h"

#include <memory>

namespace engine {

/// A triangle mesh, or its convex hull with `convex`. Only convex meshes take part in the motion
/// of a dynamic body; a non-convex one on a body follows it as a kinematic surface.
class MeshCollider : public Collider {
    BOCAGE_COMPONENT(MeshCollider)
public:
    AssetRef<CollisionMesh> sharedMesh;
    bool                    convex = false;

    /// Uses a mesh made in code.
    void setMesh(std::shared_ptr<CollisionMesh> mesh);

protected:
    ShapeInputs shapeInputs() const override;
    ShapeDesc   makeShape(const Vec3& scale) const override;
};

} // namespace engine
