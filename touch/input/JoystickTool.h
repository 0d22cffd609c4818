#pragma once
// The floating movement stick: `JoystickCtrl` turns a drag from the touch-down point into an
// input vector of length at most 1; `JoystickTool`, the HUD's one stick, moves the whole stick
// to where the finger came down and back when it lifts.

#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

namespace touch {

class JoystickCtrl : public engine::Component {
    BOCAGE_COMPONENT(JoystickCtrl)
public:
    engine::Vec2 inputVector{0.0f}; ///< Each component in -1..1, length at most 1.

    float        Horizontal() const { return inputVector.x; }
    float        Vertical() const { return inputVector.y; }
    engine::Vec2 Direction() const { return inputVector; }
};

class JoystickTool : public JoystickCtrl {
    BOCAGE_COMPONENT(JoystickTool)
public:
    /// The HUD's stick, found on first use and cached; null when there is none.
    static JoystickTool* Instance();
};

} // namespace touch
