#pragma once
// A button of the touch HUD that holds an on-screen control of the input system ("screen:Fire"
// in action bindings) at 1 while any pointer presses it, so an action bound to it starts,
// performs and cancels as with a key. Several fingers may hold it; it lets go when the last
// one lifts, and when it is disabled, made non-interactable or destroyed (which disables it first).

#include "engine/ui/Selectable.h"

#include <string>

namespace engine::ui {

class OnScreenButton : public Selectable {
    BOCAGE_COMPONENT(OnScreenButton)
public:
    std::string control; ///< The on-screen control's name: "Fire" for "screen:Fire".

    /// The control is held now.
    bool holding() const { return mHeld; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    /// Holds or lets go of the control to match whether a pointer presses the button.
    void sync();

    bool        mHeld = false;
    std::string mHeldName; ///< The control held, so a rename while held lets go of the old one.
};

} // namespace engine::ui
