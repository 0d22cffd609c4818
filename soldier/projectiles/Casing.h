#pragma once
// A spent case thrown out of a weapon's ejection port: it leaves to the right and a little up
// of the port, spinning, falls, and is removed after its lifetime.

#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

namespace soldier {

class Casing : public engine::Component {
    BOCAGE_COMPONENT(Casing)
public:
    float        lifetime      = 1.5f;                 ///< Seconds before removal.
    engine::Vec3 ejectVelocity = {1.8f, 1.2f, -0.3f};  ///< m/s in the port's frame: right, up, forward.
    engine::Vec3 spin          = {0.0f, 15.0f, 25.0f}; ///< rad/s in the port's frame.

    void Start() override;
};

} // namespace soldier
