// The character's input actions: the "Player" map's buttons, from keys, mouse, gamepad or the
// HUD's on-screen controls, by phase.

#include "soldier/Character.h"

#include "soldier/CharacterInputHooks.h"
#include "soldier/Inventory.h"
#include "soldier/movement/MovementBehaviour.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "contracts/BattleManager.h"

#include "engine/core/World.h"

namespace soldier {

using engine::input::Action;
using engine::input::ActionPhase;

// Attaches nothing if hooks are already in place, so a repeated call cannot make one press run a
// handler twice. Fire, Aim and Run take all phases because their handlers track the button from
// press to release; the others need just the moment it performs.
void Character::subscribeInput() {
    if (!mHooks) mHooks = std::make_unique<ActionHooks>();
    if (!mHooks->empty()) return;
    engine::World& w   = world();
    const auto     all = ActionHooks::kAll, performed = ActionHooks::kPerformed;
    mHooks->add(w, "Player/Fire", all, [this](const Action& a) { OnTryFire(a); });
    mHooks->add(w, "Player/Aim", all, [this](const Action& a) { OnTryAiming(a); });
    mHooks->add(w, "Player/Reload", performed, [this](const Action& a) { OnTryPlayReload(a); });
    mHooks->add(w, "Player/Grenade", performed, [this](const Action& a) { OnTryThrowGrenade(a); });
    mHooks->add(w, "Player/Melee", performed, [this](const Action& a) { OnTryMelee(a); });
    mHooks->add(w, "Player/Run", all, [this](const Action& a) { OnTryRun(a); });
    mHooks->add(w, "Player/Jump", performed, [this](const Action& a) { OnTryJump(a); });
    mHooks->add(w, "Player/InventoryNext", performed, [this](const Action& a) { OnTryInventoryNext(a); });
    mHooks->add(w, "Player/Inspect", performed, [this](const Action& a) { OnTryInspect(a); });
    // A button's press starts and performs in one frame, so the toggle on performed also draws
    // a holstered weapon.
    mHooks->add(w, "Player/Holster", performed, [this](const Action& a) { OnTryHolster(a); });
    mHooks->add(w, "Player/Slot1", performed, [this](const Action&) { OnTrySlot(0); });
    mHooks->add(w, "Player/Slot2", performed, [this](const Action&) { OnTrySlot(1); });
}

// Leaves mHooks allocated but empty, which lets a later subscribeInput attach everything again.
void Character::unsubscribeInput() {
    if (mHooks) mHooks->removeAll(world());
}

// holdingButtonFire follows the button even when firing is refused, and CanRun reads it to stop a
// run while the soldier shoots.
void Character::OnTryFire(const Action& a) {
    switch (a.phase()) {
    case ActionPhase::Started:
        holdingButtonFire = true;
        shotsFired        = 0;
        break;
    case ActionPhase::Performed: {
        if (!CanPlayAnimationFire()) break;
        const WeaponBehaviour* weapon = equippedWeapon();
        if (!weapon) break;
        // Ammunition is tested before the fire mode, so an empty automatic weapon also ends in
        // FireEmpty when the press performs.
        if (!weapon->HasAmmunition()) FireEmpty();
        else if (!weapon->IsAutomatic()) {
            // A press that comes before the interval has passed is dropped, not queued for later.
            if (shotIntervalPassed()) Fire();
        } else {
            shotsFired = 0; // automatic fire runs in the frame step while the button is held
        }
        break;
    }
    case ActionPhase::Canceled:
        holdingButtonFire = false;
        shotsFired        = 0;
        break;
    case ActionPhase::Waiting: break;
    }
}

void Character::OnTryPlayReload(const Action&) {
    if (CanPlayAnimationReload()) PlayReloadAnimation();
}

void Character::OnTryInspect(const Action&) {
    if (CanPlayAnimationInspect()) Inspect();
}

// Records just the wish to aim, without asking CanAim. With holdToAim the flag lasts from Started
// to Canceled; otherwise each Performed flips it and the release is ignored, so two presses give
// true, then false.
void Character::OnTryAiming(const Action& a) {
    if (holdToAim) {
        if (a.phase() == ActionPhase::Started) holdingButtonAim = true;
        else if (a.phase() == ActionPhase::Canceled) holdingButtonAim = false;
    } else if (a.phase() == ActionPhase::Performed) {
        holdingButtonAim = !holdingButtonAim;
    }
}

void Character::OnTryHolster(const Action& a) {
    if (a.phase() != ActionPhase::Performed || !CanPlayAnimationHolster()) return;
    SetHolstered(!holstered);
    // While this flag is up, CanPlayAnimationFire, CanPlayAnimationMelee and CanChangeWeapon
    // refuse.
    holstering = true;
    // Both state names are passed because the toggle can go either way.
    mWatch.watch(holstering, "holstering", "Layer Holster", {"Holster", "Unholster"}, [this] { AnimationEndedHolster(); });
}

void Character::OnTryThrowGrenade(const Action&) {
    if (CanPlayAnimationGrenadeThrow()) PlayGrenadeThrow();
}

void Character::OnTryMelee(const Action&) {
    if (CanPlayAnimationMelee()) PlayMelee();
}

// In toggle mode Started sets axisMovement to runMove before the flag flips; on the press that
// switches running off, Performed then overwrites it with zero. Release zeroes axisMovement in
// both modes, but clears holdingButtonRun only with holdToRun.
void Character::OnTryRun(const Action& a) {
    switch (a.phase()) {
    case ActionPhase::Started:
        if (holdToRun) holdingButtonRun = true;
        axisMovement = runMove;
        break;
    case ActionPhase::Performed:
        if (holdToRun) axisMovement = holdingButtonRun ? runMove : engine::Vec2(0.0f);
        else {
            holdingButtonRun = !holdingButtonRun;
            axisMovement     = holdingButtonRun ? runMove : engine::Vec2(0.0f);
        }
        break;
    case ActionPhase::Canceled:
        if (holdToRun) holdingButtonRun = false;
        axisMovement = engine::Vec2(0.0f);
        break;
    case ActionPhase::Waiting: break;
    }
}

void Character::OnTryJump(const Action&) {
    if (MovementBehaviour* movement = mMovement.get()) movement->Jump();
}

void Character::OnTryInventoryNext(const Action& a) {
    const Inventory* weapons = inventory.get();
    if (!weapons) return;
    // A scroll or a 2-D value downwards goes back through the weapons.
    const float direction = a.type() == engine::input::ActionType::Vector2 ? a.vector().y : a.vector().x;
    // A direction of exactly zero counts as forward. With three weapons and index 0 equipped, a
    // negative value gives 2 and any other gives 1.
    const int   target    = direction < 0 ? weapons->GetLastIndex() : weapons->GetNextIndex();
    // With a single weapon both neighbours wrap to the equipped one, so nothing starts.
    if (target != weapons->GetEquippedIndex() && CanChangeWeapon()) startRoutine(Equip(target), "Equip");
}

// Goes through the battle manager rather than this inventory; without a manager the key does
// nothing.
void Character::OnTrySlot(int slot) {
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->OnChangeWp(slot);
}

void Character::OnUpdateTutorial(const Action& a) {
    if (a.phase() == ActionPhase::Started) tutorialTextVisible = true;
    else if (a.phase() == ActionPhase::Canceled) tutorialTextVisible = false;
}

} // namespace soldier
