/*
 * Keeps the ids of the pointers holding a widget and, in each LateUpdate, tints its graphic to
 * match. Presses add ids, lifts remove them and disabling drops them all, while interactability
 * and selection are asked for afresh each time.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine::ui {

BOCAGE_REGISTER(Selectable, engine::Component) {
    t.setting("interactable", &Selectable::interactable);
    t.setting("targetGraphic", &Selectable::targetGraphic);
    t.setting("normalColor", &Selectable::normalColor);
    t.setting("pressedColor", &Selectable::pressedColor);
    t.setting("selectedColor", &Selectable::selectedColor);
    t.setting("disabledColor", &Selectable::disabledColor);
}

bool Selectable::isInteractable() const {
    return interactable && isActiveAndEnabled() && groupsAllowInteraction(object());
}

bool Selectable::isSelected() const { return UiSystem::of(world()).selected() == &object(); }

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!isInteractable()) return;
    // A repeated down for the same id is ignored, so pressingPointers() has no duplicates.
    if (std::find(mPressing.begin(), mPressing.end(), e.pointerId) == mPressing.end()) mPressing.push_back(e.pointerId);
}

// Does not ask isInteractable(), so a widget that stops reacting mid-press still lets the pointer
// go.
void Selectable::OnPointerUp(const PointerEventData& e) { std::erase(mPressing, e.pointerId); }

void Selectable::OnDisable() { mPressing.clear(); }

Graphic* Selectable::tintedGraphic() const {
    return targetGraphic.wasSet() ? targetGraphic.get() : object().getComponent<Graphic>();
}

void Selectable::LateUpdate() {
    Graphic* g = tintedGraphic();
    if (!g) return;
    // The order sets the priority: a disabled widget shows disabledColor even while pressed, and
    // pressed wins over selected.
    if (!isInteractable()) g->setTint(disabledColor);
    else if (isPressed()) g->setTint(pressedColor);
    else if (isSelected()) g->setTint(selectedColor);
    else g->setTint(normalColor);
}

} // namespace engine::ui
