/*
 * Works out a canvas's scale and root status, and keeps it listed with the world's UiSystem while
 * enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

BOCAGE_REGISTER(Canvas, engine::Component) { t.setting("sortingOrder", &Canvas::sortingOrder); }

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = object().getComponent<CanvasScaler>();
    return scaler ? scaler->scaleFor(screen::width(), screen::height()) : 1.0f;
}

bool Canvas::isRoot() const {
    Object* parent = object().parentObject();
    // The search starts at the parent so that this object's own Canvas does not count.
    return !parent || !parent->getComponentInParent<Canvas>(true);
}

void Canvas::OnEnable() { UiSystem::of(world()).addCanvas(*this); }

void Canvas::OnDisable() {
    // Nothing is left to undo when the world has no UiSystem.
    if (UiSystem* ui = world().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

} // namespace engine::ui
