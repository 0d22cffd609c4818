#include "touch/input/qx_TouchPad.h"

#include "engine/core/Singleton.h"

namespace touch {

BOCAGE_REGISTER(qx_TouchPad, engine::Component) {}

qx_TouchPad* qx_TouchPad::Instance() { return engine::lazyInstance<qx_TouchPad>(); }

engine::Vec2 qx_TouchPad::GetInput(float sensitivity) const {
    const float dt = world().time().deltaTime;
    return {Horizontal * sensitivity * dt, Vertical * sensitivity * dt};
}

} // namespace touch
