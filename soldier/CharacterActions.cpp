// The character's weapon actions: fire, reload, inspect, holster and the weapon change, with
// the animation events that end them.

#include "soldier/Character.h"

#include "soldier/Inventory.h"
#include "soldier/weapons/WeaponAttachments.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "contracts/BattleManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace soldier {

namespace {

constexpr float kLauncherLockSeconds = 3.0f;
constexpr float kFireFade            = 0.05f;

// These have to name the same layers as the lookup in findLayers: play calls take the index found
// there, while the flag watch takes the name.
constexpr const char* kLayerHolsterName = "Layer Holster";
constexpr const char* kLayerActionsName = "Layer Actions";

// The match is exact and case-sensitive, so a renamed launcher would fire without setting the
// lock.
bool isLauncher(const std::string& name) { return name == "Bazooka" || name == "Panzerfaust"; }

} // namespace

// Makes no test of ammunition or firing interval itself; Update does that for automatic fire
// before calling. A launcher shot at 10 s sets rpgRed at once and has UnLk clear it at 13 s.
void Character::Fire() {
    WeaponBehaviour* weapon = equippedWeapon();
    if (!weapon) return;
    if (isLauncher(weapon->weaponName)) {
        if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->rpgRed = true;
        invoke("UnLk", kLauncherLockSeconds);
    }
    ++shotsFired;
    // Starts the interval that shotIntervalPassed measures for the next automatic shot.
    lastShotTime = world().time().time;
    const Scope* s = scope();
    // The scope's spread multiplier counts only while aiming; from the hip, or without a scope,
    // the factor is 1.
    weapon->Fire(aiming && s ? s->multiplierSpread : 1.0f);
    if (engine::Animator* arms = animator()) arms->crossFade("Fire", kFireFade, layerOverlay);
    // Ammunition is asked for after the shot, so the bolt is worked only if a round is left. An
    // empty weapon that reloads itself goes to the delayed reload instead.
    if (weapon->IsBoltAction() && weapon->HasAmmunition()) UpdateBolt(true);
    if (!weapon->HasAmmunition() && weapon->GetAutomaticallyReloadOnEmpty())
        startRoutine(TryReloadAutomatic(), "TryReloadAutomatic");
}

// A dry shot also restarts the firing interval but leaves shotsFired alone.
void Character::FireEmpty() {
    lastShotTime = world().time().time;
    if (engine::Animator* arms = animator()) arms->crossFade("Fire Empty", kFireFade, layerOverlay);
}

// The weapon is used only to read the delay. After the wait PlayReloadAnimation fetches the
// equipped weapon again and repeats its tests, so a weapon change in between is taken into
// account.
engine::Routine Character::TryReloadAutomatic() {
    const WeaponBehaviour* weapon = equippedWeapon();
    co_await engine::WaitSeconds(weapon ? weapon->GetAutomaticallyReloadOnEmptyDelay() : 0.0f);
    PlayReloadAnimation();
}

// Does nothing when the action is blocked, the reserve is below 1 or the weapon is full.
void Character::PlayReloadAnimation() {
    WeaponBehaviour* weapon = equippedWeapon();
    if (!weapon || !CanPlayAnimationReload() || weapon->GetAllTotal < 1 || weapon->IsFull()) return;
    engine::Animator* arms = animator();
    if (arms) {
        arms->play(weapon->HasCycledReload() ? "Reload Open" : "Reload", layerActions, 0);
        // This bool is cleared apart from the reloading flag: by FillAmmunition once the reserve
        // is spent, or by writeAnimatorParameters once the weapon is full.
        arms->setBool("Reloading", true);
    }
    reloading = true;
    // All four states are listed because a cycled reload passes through several of them. The
    // callback is the animation event's own handler, so both routes end the reload alike.
    mWatch.watch(reloading, "reloading", kLayerActionsName, {"Reload", "Reload Open", "Reload Insert", "Reload Close"},
                 [this] { AnimationEndedReload(); });
    weapon->Reload(arms);
}

// Tests no permission itself, unlike PlayReloadAnimation, so the caller has to ask first.
void Character::Inspect() {
    inspecting = true;
    if (engine::Animator* arms = animator()) arms->crossFade("Inspect", 0.0f, layerActions);
    mWatch.watch(inspecting, "inspecting", kLayerActionsName, {"Inspect"}, [this] { AnimationEndedInspect(); });
}

void Character::SetHolstered(bool value) {
    holstered = value;
    if (engine::Animator* arms = animator()) arms->setBool("Holstered", holstered);
}

// Starts and ends the bolt action. Only the start adds a watch, whose handler comes back here with
// false.
void Character::UpdateBolt(bool value) {
    bolting = value;
    if (engine::Animator* arms = animator()) arms->setBool("Bolt Action", value);
    if (value) mWatch.watch(bolting, "bolting", kLayerActionsName, {"Bolt"}, [this] { AnimationEndedBolt(); });
}

void Character::OnTryInventoryForIndex(int index) {
    if (!inventory) {
        if (Inventory* found = world().findFirst<Inventory>()) inventory = found->ref<Inventory>();
    }
    Inventory* weapons = inventory.get();
    // CanChangeWeapon is asked last because it logs the launcher lock; choosing the weapon already
    // in hand stays silent.
    if (!weapons || index == weapons->GetEquippedIndex() || !CanChangeWeapon()) return;
    startRoutine(Equip(index), "Equip");
}

// Puts the old weapon away, swaps, then draws the new one. If the soldier is already holstered,
// the wait is skipped. Otherwise the loop runs until AnimationEndedHolster clears the flag, so the
// swap happens only after the old weapon is down.
engine::Routine Character::Equip(int index) {
    if (!holstered) {
        holstering = true;
        SetHolstered(true);
        mWatch.watch(holstering, "holstering", kLayerHolsterName, {"Holster"}, [this] { AnimationEndedHolster(); });
        while (holstering) co_await engine::WaitNextFrame{};
    }
    SetHolstered(false);
    if (Inventory* weapons = inventory.get()) weapons->Equip(index);
    RefreshWeaponAttachments();
    // Drawn after the refresh: a weapon with its own arms controller restarts the animator.
    if (engine::Animator* arms = animator()) arms->play("Unholster", layerHolster, 0);
    // Reported last, when the new weapon is equipped and its references are refreshed.
    if (contracts::BattleManager* holder = contracts::BattleManager::Instance()) holder->OnSetChangeSuccess();
}

// Animation events.

void Character::EjectCasing() {
    if (WeaponBehaviour* weapon = equippedWeapon()) weapon->EjectCasing();
}

void Character::FillAmmunition(int amount) {
    WeaponBehaviour* weapon = equippedWeapon();
    if (!weapon) return;
    // Filled first, so that the test below sees the reserve left after this insert.
    weapon->FillAmmunition(amount);
    // A spent reserve ends a cycled reload's inserts even for a weapon without an animator of
    // its own (which then never learnt of the arms animator).
    if (weapon->GetAllTotal <= 0)
        if (engine::Animator* arms = animator()) arms->setBool("Reloading", false);
}

// Acts on the magazine cached at the last refresh; any value but 0 shows it.
void Character::SetActiveMagazine(int active) {
    if (Magazine* magazine = mMagazine.get()) magazine->object().setActive(active != 0);
}

void Character::SetSlideBack(int back) {
    if (WeaponBehaviour* weapon = equippedWeapon()) weapon->SetSlideBack(back);
}

// Goes through UpdateBolt because the animator's bool has to be cleared along with the flag.
void Character::AnimationEndedBolt() { UpdateBolt(false); }
void Character::AnimationEndedReload() { reloading = false; }

// The equipped weapon's object is switched on here, so it is visible again if it was hidden for
// the throw.
void Character::AnimationEndedGrenadeThrow() {
    throwingGrenade = false;
    if (WeaponBehaviour* weapon = equippedWeapon()) weapon->object().setActive(true);
}

void Character::AnimationEndedMelee() { meleeing = false; }
void Character::AnimationEndedInspect() { inspecting = false; }
// Releases the loop waiting in Equip, which then swaps the weapons.
void Character::AnimationEndedHolster() { holstering = false; }

} // namespace soldier
