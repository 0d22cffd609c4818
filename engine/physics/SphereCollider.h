#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    BOCAGE_COMPONENT(SphereCollider)
public:
    Vec3  center{0.0f}; ///< Metres from the object origin.
    float radius = 0.5f; ///< Metres.

protected:
    ShapeInputs shapeInputs() const override;
    ShapeDesc   makeShape(const Vec3& scale) const override;
};

} // namespace engine
