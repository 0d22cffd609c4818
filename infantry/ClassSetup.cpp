/*
 * Keeps a soldier's magazine: rounds go out through Shoot and come back through a timed reload.
 * CanShoot is the gate to ask before each shot, and asking it with an empty magazine is also what
 * sets the reload going. The reloading flag ties the parts together, closing the gate and holding
 * off a second reload until the routine clears it.
 */
#include "infantry/ClassSetup.h"

#include "engine/core/Routine.h"

namespace infantry {

BOCAGE_REGISTER(ClassSetup, engine::Component) {
    t.setting("MaxAmmo", &ClassSetup::MaxAmmo);
    t.setting("currentAmmo", &ClassSetup::currentAmmo);
    t.setting("ReloadTime", &ClassSetup::ReloadTime);
    t.setting("ShootTimeMin", &ClassSetup::ShootTimeMin);
    t.setting("ShootTimeMax", &ClassSetup::ShootTimeMax);
    t.setting("reloading", &ClassSetup::reloading);
    t.setting("AimingError", &ClassSetup::AimingError);
    t.setting("MaxRange", &ClassSetup::MaxRange);
    t.setting("BaseDamage", &ClassSetup::BaseDamage);
    t.setting("DamageVariation", &ClassSetup::DamageVariation);
    t.setting("Type", &ClassSetup::Type);
    t.setting("CycleTime", &ClassSetup::CycleTime);
    t.setting("MinBurst", &ClassSetup::MinBurst);
    t.setting("MaxBurst", &ClassSetup::MaxBurst);
    t.setting("Recoil", &ClassSetup::Recoil);
    t.setting("RecoilCooldownRate", &ClassSetup::RecoilCooldownRate);
    t.setting("MaxRecoil", &ClassSetup::MaxRecoil);
    t.setting("ReloadSound", &ClassSetup::ReloadSound);
    t.setting("SoundRange", &ClassSetup::SoundRange);
    t.setting("ShakeAmount", &ClassSetup::ShakeAmount);
    t.setting("ReocilMultiplierProne", &ClassSetup::ReocilMultiplierProne);
    t.setting("RecoilMultiplierCrouch", &ClassSetup::RecoilMultiplierCrouch);
    t.setting("RecoilMultiplierStand", &ClassSetup::RecoilMultiplierStand);
    t.method("Reload", &ClassSetup::Reload);
    t.method("Shoot", &ClassSetup::Shoot);
}

// Overrides whatever currentAmmo the template set, so a soldier starts with a full magazine.
void ClassSetup::Start() { currentAmmo = MaxAmmo; }

bool ClassSetup::CanShoot() {
    if (reloading) return false;
    if (currentAmmo > 0) return true;
    Reload();
    return false;
}

// Checks neither the magazine nor a running reload, so the caller asks CanShoot first.
void ClassSetup::Shoot() { currentAmmo -= 1; }

void ClassSetup::Reload() {
    if (reloading) return;
    // Raised before the routine starts, so that further calls during the wait return early instead
    // of starting a second routine.
    reloading = true;
    startRoutine(ReloadRoutine(), "Reload");
}

engine::Routine ClassSetup::ReloadRoutine() {
    co_await engine::WaitSeconds(ReloadTime);
    // The magazine is set to full, not added to: a reload begun with 2 of 5 rounds left ends at 5,
    // not 7.
    currentAmmo = MaxAmmo;
    reloading   = false;
}

} // namespace infantry
