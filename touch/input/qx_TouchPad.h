#pragma once
// The look pad: the finger that is on no button and not on the stick turns the view by its
// movement in pixels this frame.

#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

#include <vector>

namespace touch {

class qx_TouchPad : public engine::Component {
    BOCAGE_COMPONENT(qx_TouchPad)
public:
    float            Horizontal = 0; ///< The used finger's movement this frame, pixels.
    float            Vertical   = 0;
    std::vector<int> ActiveIgnoreTouches; ///< Fingers that went down on a button or the stick.

    /// The HUD's pad, found on first use and cached; null when there is none.
    static qx_TouchPad* Instance();

    /// Look input of this frame: the finger's movement × `sensitivity` × frame time.
    engine::Vec2 GetInput(float sensitivity) const;
};

} // namespace touch
