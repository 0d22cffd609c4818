#pragma once
// The look pad: the finger that is on no button and not on the stick turns the view by its
// movement in pixels this frame. Buttons and the stick carry a qx_TouchBloquer, which puts the
// fingers that come down on them on the pad's ignore list.

#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEvents.h"

#include <vector>

namespace touch {

class qx_TouchPad : public engine::Component {
    BOCAGE_COMPONENT(qx_TouchPad)
public:
    float                 Horizontal = 0; ///< The used finger's movement this frame, pixels; 0 without one.
    float                 Vertical   = 0;
    std::vector<int>      ActiveIgnoreTouches; ///< Fingers that went down on a button or the stick.
    int                   m_TouchID = -1;      ///< The finger used this frame, -1 for none.
    engine::input::Touch  m_Touch;             ///< That finger's touch of this frame.

    static std::vector<int> m_Touches; ///< Finger ids of the current frame, in the input's order.
    static int              t_Touch;   ///< The last finger chosen.

    /// The HUD's pad, found on first use and cached; null when there is none.
    static qx_TouchPad* Instance();

    /// Look input of this frame: the finger's movement × `sensitivity` × frame time.
    engine::Vec2 GetInput(float sensitivity) const;
    /// The finger that may drive the pad: the first one not ignored, or -1. It also drops the
    /// fingers no longer on the screen from the ignore list, so a finger lifted without a
    /// pointer-up (its button hidden, or off the screen's edge) does not stay ignored.
    int GetUsableTouch();

    void Awake() override;
    void Update() override;
};

/// On a button or the stick: a finger that comes down here does not turn the view.
class qx_TouchBloquer : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler {
    BOCAGE_COMPONENT(qx_TouchBloquer)
public:
    void OnPointerDown(const engine::ui::PointerEventData& e) override;
    void OnPointerUp(const engine::ui::PointerEventData& e) override;

private:
    qx_TouchPad* pad();
    engine::Ref<qx_TouchPad> mPad;
};

/// On a HUD widget: touches hit it only while its object is active in the hierarchy, even within
/// the frame it was switched off in.
class IgnoreUiRaycastWhenInactive : public engine::Component, public engine::ui::IRaycastFilter {
    BOCAGE_COMPONENT(IgnoreUiRaycastWhenInactive)
public:
    bool isRaycastLocationValid(const engine::Vec2& screenPoint) const override;
};

} // namespace touch
