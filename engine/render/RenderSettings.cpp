/*
 * Resolves a scene's ambient settings into light from three directions and finds the settings
 * object in force. Enabled components enrol in the render system's settings list, and the front
 * entry is the one that counts, both here and in RenderSystem::environment(). Further enabled ones
 * wait in the list without effect.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

void Environment::ambientLight(Vec3& fromAbove, Vec3& sideways, Vec3& fromBelow) const {
    switch (ambientMode) {
    case AmbientMode::Sky: {
        // A sky material's colour replaces skyColor here, so changing skyColor has no effect on
        // the ambient light while one is set.
        const Color sky = skyMaterial ? skyMaterial->color : skyColor;
        fromAbove = sideways = Vec3(sky);
        fromBelow            = Vec3(sky) * 0.5f;
        break;
    }
    case AmbientMode::Gradient:
        fromAbove = Vec3(ambientColor), sideways = Vec3(ambientEquatorColor), fromBelow = Vec3(ambientGroundColor);
        break;
    case AmbientMode::Flat: fromAbove = sideways = fromBelow = Vec3(ambientColor); break;
    }
    // Scaled after the switch so that intensity acts alike in each mode, with no upper clamp: a
    // sky channel of 0.6 at intensity 2 gives 1.2 from above and 0.6 from below.
    fromAbove *= ambientIntensity, sideways *= ambientIntensity, fromBelow *= ambientIntensity;
}

RenderSettings& RenderSettings::ofScene(World& world) {
    const auto& enrolled = world.system<RenderSystem>().drawables().settings;
    if (!enrolled.empty()) return *enrolled.front();
    // Once OnEnable has enrolled the new component, later calls return it instead of making
    // another.
    return *world.createObject("RenderSettings")->addComponent<RenderSettings>();
}

void RenderSettings::OnEnable() { enroll(world().system<RenderSystem>().drawables().settings, this); }

void RenderSettings::OnDisable() {
    if (auto* system = world().findSystem<RenderSystem>()) withdraw(system->drawables().settings, this);
}

BOCAGE_REGISTER(RenderSettings, engine::Component) {
    t.setting("skyColor", &RenderSettings::skyColor);
    t.setting("skyMaterial", &RenderSettings::skyMaterial);
    t.setting("ambientMode", &RenderSettings::ambientMode);
    t.setting("ambientColor", &RenderSettings::ambientColor);
    t.setting("ambientEquatorColor", &RenderSettings::ambientEquatorColor);
    t.setting("ambientGroundColor", &RenderSettings::ambientGroundColor);
    t.setting("ambientIntensity", &RenderSettings::ambientIntensity);
    t.setting("fog", &RenderSettings::fog);
    t.setting("fogColor", &RenderSettings::fogColor);
    t.setting("fogMode", &RenderSettings::fogMode);
    t.setting("fogDensity", &RenderSettings::fogDensity);
    t.setting("fogStartDistance", &RenderSettings::fogStartDistance);
    t.setting("fogEndDistance", &RenderSettings::fogEndDistance);
    t.setting("pixelLightCount", &RenderSettings::pixelLightCount);
}

} // namespace engine::render
