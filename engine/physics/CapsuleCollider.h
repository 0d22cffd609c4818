#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    BOCAGE_COMPONENT(CapsuleCollider)
public:
    Vec3  center{0.0f}; ///< Metres from the object origin.
    float radius    = 0.5f; ///< Metres.
    float height    = 2.0f; ///< Tip to tip, metres; never less than twice the radius.
    int   direction = 1;    ///< Axis in the object's frame: 0 X, 1 Y, 2 Z.

protected:
    ShapeInputs shapeInputs() const override;
    ShapeDesc   makeShape(const Vec3& scale) const override;
};

} // namespace engine
