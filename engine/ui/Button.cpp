/*
 * Clicks, Submit and the registered "Press" method all go through press(), so the interactable
 * check covers each of them.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

BOCAGE_REGISTER(Button, Selectable) {
    t.setting("onClick", &Button::onClick);
    t.method("Press", &Button::press);
}

void Button::press() {
    if (isInteractable()) onClick.invoke();
}

void Button::OnPointerClick(const PointerEventData&) { press(); }
void Button::OnSubmit() { press(); }

} // namespace engine::ui
