// Which action the soldier may start now: the action flags make the actions exclusive.

#include "soldier/Character.h"

#include "soldier/weapons/WeaponBehaviour.h"

#include "contracts/BattleManager.h"

#include "engine/core/Log.h"

#include <cmath>

namespace soldier {

// Reloading is the one blocker a weapon can lift, through CanReloadAimed; with no weapon equipped
// a reload refuses aiming.
bool Character::CanAim() const {
    if (holstered || holstering || inspecting || meleeing || throwingGrenade) return false;
    const WeaponBehaviour* weapon = equippedWeapon();
    return !reloading || (weapon && weapon->CanReloadAimed());
}

// Held fire blocks running only while there is ammunition, so an empty weapon does not hold the
// soldier back. The sideways test looks for an x within 0.01 of 1 or -1: x = -1, y = 0.5 is
// refused, while x = 0.7, y = 0.7 passes.
bool Character::CanRun() const {
    if (inspecting || bolting || IsCrouching() || meleeing || throwingGrenade || reloading || aiming) return false;
    const WeaponBehaviour* weapon = equippedWeapon();
    if (holdingButtonFire && weapon && weapon->HasAmmunition()) return false;
    // Forward only; a purely sideways push is a strafe, not a run.
    return axisMovement.y > 0 && !(std::fabs(std::fabs(axisMovement.x) - 1.0f) < 0.01f);
}

bool Character::CanPlayAnimationFire() const {
    return !(holstered || holstering || meleeing || throwingGrenade || reloading || bolting || inspecting);
}

bool Character::CanPlayAnimationReload() const {
    if (reloading || meleeing || bolting || throwingGrenade || inspecting) return false;
    const WeaponBehaviour* weapon = equippedWeapon();
    if (!weapon) return false;
    // A weapon that may reload when full skips both other tests; otherwise it must have room and a
    // non-zero GetAllTotal.
    return weapon->CanReloadWhenFull() || (!weapon->IsFull() && weapon->GetAllTotal != 0);
}

bool Character::CanPlayAnimationGrenadeThrow() const {
    if (holstered || holstering || meleeing || throwingGrenade || reloading || bolting || inspecting) return false;
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    // The selected template is required here because Grenade returns without spawning when it is
    // missing, and by then the animation would already be playing.
    return (grenadesUnlimited || grenadeCount > 0) && holder && holder->selGD.target;
}

bool Character::CanPlayAnimationMelee() const {
    if (holstered || holstering || meleeing || throwingGrenade || reloading || bolting || inspecting || running) return false;
    const WeaponBehaviour* weapon = equippedWeapon();
    return weapon && weapon->CanUseCD;
}

// holstered is not a blocker: the same action draws the weapon again, which would be impossible if
// it were listed.
bool Character::CanPlayAnimationHolster() const {
    return !(meleeing || throwingGrenade || reloading || bolting || inspecting);
}

bool Character::CanPlayAnimationInspect() const {
    return !(holstered || holstering || meleeing || throwingGrenade || reloading || bolting || inspecting);
}

bool Character::CanChangeWeapon() const {
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    // rpgRed refuses the change even when no action flag is up; without a manager the flags alone
    // decide.
    if (holder && holder->rpgRed) {
        engine::log::info("执行了阻止");
        return false;
    }
    return !(holstering || meleeing || throwingGrenade || reloading || bolting || inspecting);
}

} // namespace soldier
