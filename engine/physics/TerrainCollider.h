#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Heightfield.h"

#include <memory>

namespace engine {

/// A heightfield whose first sample sits at the object origin and which extends toward +X and +Z.
class TerrainCollider : public Collider {
    BOCAGE_COMPONENT(TerrainCollider)
public:
    AssetRef<Heightfield> terrainData;

    /// Uses a heightfield made in code.
    void setHeightfield(std::shared_ptr<Heightfield> heightfield);
    /// World height of the terrain surface at a world point's X and Z, metres (the terrain is taken as
    /// unrotated); the object's own height without data.
    float heightAt(const Vec3& worldPoint) const;

protected:
    ShapeInputs shapeInputs() const override;
    ShapeDesc   makeShape(const Vec3& scale) const override;
};

} // namespace engine
