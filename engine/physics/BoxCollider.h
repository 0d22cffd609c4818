#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// An axis-aligned box in its object's frame.
class BoxCollider : public Collider {
    BOCAGE_COMPONENT(BoxCollider)
public:
    Vec3 center{0.0f}; ///< Metres from the object origin.
    Vec3 size{1.0f};   ///< Full edge lengths, metres.

protected:
    ShapeInputs shapeInputs() const override;
    ShapeDesc   makeShape(const Vec3& scale) const override;
};

} // namespace engine
