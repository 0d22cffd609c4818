/*
 * Gives a weapon's attachments their settings and runs the two that act: the scope, which changes
 * its look between aiming and not aiming, and the muzzle, which flashes on each shot. Both look up
 * their parts in Awake and keep references, so later calls skip whatever is absent. The magazine,
 * grip and manager only hold data for the weapon to read.
 */
#include "soldier/weapons/WeaponAttachments.h"

#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace soldier {

BOCAGE_REGISTER(Scope, engine::Component) {
    t.setting("multiplierMouseSensitivity", &Scope::multiplierMouseSensitivity, engine::SettingRange{0, 10});
    t.setting("multiplierSpread", &Scope::multiplierSpread, engine::SettingRange{0, 10});
    // The field-of-view factors start at 0.01 rather than 0, since a factor of 0 would leave no
    // view at all.
    t.setting("fieldOfViewMultiplierAim", &Scope::fieldOfViewMultiplierAim, engine::SettingRange{0.01, 10});
    t.setting("fieldOfViewMultiplierAimWeapon", &Scope::fieldOfViewMultiplierAimWeapon, engine::SettingRange{0.01, 10});
    t.setting("swayMultiplier", &Scope::swayMultiplier, engine::SettingRange{0, 10});
    t.setting("offsetAimingLocation", &Scope::offsetAimingLocation, engine::range::kOffset);
    t.setting("offsetAimingRotation", &Scope::offsetAimingRotation, engine::range::kAngle);
    t.setting("materialIndex", &Scope::materialIndex, engine::SettingRange{-1, 64});
    t.setting("isJv", &Scope::isJv);
    t.setting("isJDC", &Scope::isJDC);
    t.setting("materialHidden", &Scope::materialHidden);
    t.setting("nightVision", &Scope::nightVision);
}

// Weapon::Start multiplies these two for the reserve. Within the ranges the product is at most 100
// million, which fits an int.
BOCAGE_REGISTER(Magazine, engine::Component) {
    t.setting("ammunitionTotal", &Magazine::ammunitionTotal, engine::SettingRange{0, 1e4});
    t.setting("MagazineTotal", &Magazine::MagazineTotal, engine::SettingRange{0, 1e4});
}

BOCAGE_REGISTER(Muzzle, engine::Component) {
    t.setting("flashLightDuration", &Muzzle::flashLightDuration, engine::SettingRange{0, 10});
    t.setting("socketMuzzle", &Muzzle::socketMuzzle);
    t.setting("particles", &Muzzle::particles);
    t.setting("flashLight", &Muzzle::flashLight);
    // Effect starts and stops this routine by name, so the name here must match the one used
    // there.
    t.method("DisableLight", &Muzzle::DisableLight);
}

BOCAGE_REGISTER(Grip, engine::Component) {}

BOCAGE_REGISTER(WeaponAttachmentManager, engine::Component) {
    t.setting("scope", &WeaponAttachmentManager::scope);
    t.setting("magazine", &WeaponAttachmentManager::magazine);
    t.setting("muzzle", &WeaponAttachmentManager::muzzle);
    t.setting("laser", &WeaponAttachmentManager::laser);
    t.setting("grip", &WeaponAttachmentManager::grip);
}

// The mesh renderer holds one material, so slot 0 is the only slot a scope can swap.
void Scope::Awake() {
    if (auto* r = object().getComponentInChildren<engine::render::MeshRenderer>(true)) {
        meshRenderer = r->ref<engine::render::MeshRenderer>();
        // The original material must be saved before Start, whose first showAim call may replace
        // it with the hidden one.
        if (materialIndex == 0) materialDefault = r->material.asset;
    }
}

// Puts the scope in its not-aiming look from the beginning, whatever state its content was saved
// in.
void Scope::Start() { OnAimStop(); }

void Scope::OnAim() { showAim(true); }
void Scope::OnAimStop() { showAim(false); }

void Scope::showAim(bool aiming) {
    // Either flag bypasses the index check as well as the swap, so such a scope switches its night
    // vision whatever materialIndex is.
    if (!isJv && !isJDC) {
        if (materialIndex < 0) return;
        if (engine::render::MeshRenderer* r = meshRenderer.get(); r && materialIndex == 0)
            r->setMaterial(aiming ? materialDefault : materialHidden.asset);
    }
    if (engine::Object* nv = nightVision.get()) nv->setActive(aiming);
}

void Muzzle::Awake() {
    if (!particles)
        if (auto* p = object().getComponentInChildren<engine::render::ParticleSystem>(true))
            particles = p->ref<engine::render::ParticleSystem>();
    if (!flashLight)
        if (auto* l = object().getComponentInChildren<engine::render::Light>(true)) flashLight = l->ref<engine::render::Light>();
    // The light may be enabled in the content, so it is put out here to stay dark until the first
    // shot.
    if (engine::render::Light* l = flashLight.get()) l->setEnabled(false);
}

engine::Transform& Muzzle::socket() {
    engine::Object* s = socketMuzzle.get();
    return s ? s->transform() : transform();
}

void Muzzle::Effect() {
    if (engine::render::ParticleSystem* p = particles.get()) p->play();
    if (engine::render::Light* l = flashLight.get()) {
        l->setEnabled(true);
        // The pending switch-off of an earlier shot would cut this flash short. With a duration of
        // 0.05, shots at 0 and 0.03 seconds keep the light on until about 0.08.
        stopRoutine("DisableLight");
        startRoutine("DisableLight");
    }
}

engine::Routine Muzzle::DisableLight() {
    co_await engine::WaitSeconds(flashLightDuration);
    // The reference is resolved again after the wait, because the light may have been destroyed
    // meanwhile.
    if (engine::render::Light* l = flashLight.get()) l->setEnabled(false);
}

} // namespace soldier
