/*
 * Setters and LateUpdate end in refresh(), which enables the graphic to match isOn and invokes
 * onValueChanged when mNotifier sees a new value.
 */
#include "engine/ui/Toggle.h"

namespace engine::ui {

BOCAGE_REGISTER(Toggle, Selectable) {
    t.setting("isOn", &Toggle::isOn);
    t.setting("graphic", &Toggle::graphic);
    t.setting("onValueChanged", &Toggle::onValueChanged);
    t.method("SetIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
    // The old value is settled before the write, so a call ahead of Start still reports: true
    // becomes known, false is written, the event fires.
    mNotifier.settle(isOn);
    isOn = on;
    refresh();
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn = on;
    mNotifier.silence(on);
    refresh();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (isInteractable()) setIsOn(!isOn);
}
void Toggle::OnSubmit() {
    if (isInteractable()) setIsOn(!isOn);
}

void Toggle::Start() { mNotifier.settle(isOn); }

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    refresh();
}

void Toggle::refresh() {
    if (Graphic* g = graphic.get()) g->setEnabled(isOn);
    if (mNotifier.changed(isOn)) onValueChanged.invoke(isOn);
}

} // namespace engine::ui
