/*
 * A light stands in its world's list of drawables from OnEnable to OnDisable, and its fields are
 * registered as settings by name.
 */
#include "engine/render/Light.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

void Light::OnEnable() { enroll(world().system<RenderSystem>().drawables().lights, this); }

void Light::OnDisable() {
    // findSystem can return null, so disabling also works in a world that has no render system.
    if (auto* system = world().findSystem<RenderSystem>()) withdraw(system->drawables().lights, this);
}

BOCAGE_REGISTER(Light, engine::Component) {
    t.setting("lightType", &Light::lightType);
    t.setting("color", &Light::color);
    t.setting("intensity", &Light::intensity);
    t.setting("range", &Light::range);
}

} // namespace engine::render
