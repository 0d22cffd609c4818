/*
 * Each pointer, frame and disable hook runs the base class first, then sync(), which compares the
 * wanted state with the held one and writes to the input system only on a difference.
 */
#include "engine/ui/OnScreenButton.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine::ui {

BOCAGE_REGISTER(OnScreenButton, Selectable) { t.setting("control", &OnScreenButton::control); }

void OnScreenButton::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    sync();
}

void OnScreenButton::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    sync();
}

void OnScreenButton::LateUpdate() {
    Selectable::LateUpdate();
    sync();
}

void OnScreenButton::OnDisable() {
    Selectable::OnDisable();
    sync();
}

void OnScreenButton::sync() {
    // Pressed first: a HUD of idle buttons then spares the walk up to their canvas groups.
    const bool hold = !control.empty() && isPressed() && isInteractable();
    if (hold == mHeld && (!hold || mHeldName == control)) return;
    input::InputSystem& input = world().system<input::InputSystem>();
    // Letting go comes first and uses the stored name: renaming Fire to Jump mid-press sends Fire
    // 0, then Jump 1.
    if (mHeld) input.setScreenControl(mHeldName, 0);
    if (hold) input.setScreenControl(control, 1);
    mHeld     = hold;
    mHeldName = hold ? control : std::string();
}

} // namespace engine::ui
