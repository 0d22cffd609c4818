/*
 * Writes the template's colour into the renderer's material instance on waking; an object without
 * a MeshRenderer is left unchanged.
 */
#include "frontend/MeshTint.h"

#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace frontend {

BOCAGE_REGISTER(MeshTint, engine::Component) { t.setting("color", &MeshTint::color); }

void MeshTint::Awake() {
    if (auto* renderer = object().getComponent<engine::render::MeshRenderer>()) renderer->materialInstance().color = color;
}

} // namespace frontend
