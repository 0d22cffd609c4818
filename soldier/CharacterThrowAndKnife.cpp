// The character's grenade throw and knife stab.

#include "soldier/Character.h"

#include "soldier/projectiles/GrenadeScript.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "contracts/BattleManager.h"
#include "contracts/KillMessage.h"
#include "contracts/SoldierVictim.h"

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

namespace soldier {

namespace {

constexpr const char* kArmLeft       = "Layer Actions Arm Left";
constexpr const char* kArmRight      = "Layer Actions Arm Right";
constexpr float       kThrowFadeLeft = 0.15f;
constexpr float       kArmFade       = 0.05f;
constexpr float       kKnifeNear     = 1.0f;   ///< Metres in front of the camera the stab starts.
constexpr float       kKnifeFar      = 6.0f;   ///< And where it ends.
constexpr float       kKnifeDamage   = 101.0f; ///< More than any soldier's health.
constexpr float       kHitMarkerScale = 3.0f;

} // namespace

// Starts the animation only; the count drops and the object appears in Grenade. The flag goes up
// even without an animator, and CanPlayAnimationGrenadeThrow refuses a second throw while it is
// up.
void Character::PlayGrenadeThrow() {
    throwingGrenade = true;
    if (engine::Animator* arms = animator()) {
        arms->crossFade("Grenade Throw", kThrowFadeLeft, arms->getLayerIndex(kArmLeft));
        arms->crossFade("Grenade Throw", kArmFade, arms->getLayerIndex(kArmRight));
    }
    mWatch.watch(throwingGrenade, "throwingGrenade", kArmRight, {"Grenade Throw"}, [this] { AnimationEndedGrenadeThrow(); });
}

void Character::Grenade() {
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const engine::Template*         item   = holder ? holder->selGD.target : nullptr;
    const engine::render::Camera*   camera = cameraWorld.get();
    // Checked before the count goes down, so a missing template or camera costs no grenade.
    if (!item || !camera) return;
    if (!grenadesUnlimited) --grenadeCount;
    if (WeaponBehaviour* weapon = equippedWeapon()) weapon->object().setActive(false);
    const engine::Transform& view    = camera->transform();
    // Position and rotation come from the camera, not the soldier's body, so the grenade appears
    // grenadeSpawnOffset ahead along the line of sight.
    engine::Object*          grenade = world().instantiate(*item, view.position() + view.forward() * grenadeSpawnOffset, view.rotation());
    const engine::Ref<engine::Object> thrower = transform().root().object().ref();
    // Inactive children are searched too, so a script that is switched on later already knows its
    // thrower.
    for (GrenadeScript* g : grenade->getComponentsInChildren<GrenadeScript>(true)) g->AttackerActor = thrower;
}

void Character::PlayMelee() {
    meleeing = true;
    if (engine::Animator* arms = animator()) {
        arms->crossFade("Knife Attack", kArmFade, arms->getLayerIndex(kArmLeft));
        arms->crossFade("Knife Attack", kArmFade, arms->getLayerIndex(kArmRight));
    }
    mWatch.watch(meleeing, "meleeing", kArmRight, {"Knife Attack"}, [this] { AnimationEndedMelee(); });
}

// Any non-zero value shows the blade and strikes at once; zero just hides it. The stab does not
// depend on the blade object being set.
void Character::SetActiveKnife(int active) {
    if (engine::Object* blade = knife.get()) blade->setActive(active != 0);
    if (active != 0) knifeStab();
}

// Tests one line from 1 m to 6 m ahead of the camera, thus 5 m long, and hurts at most one soldier
// per call.
void Character::knifeStab() {
    const engine::render::Camera* camera = cameraWorld.get();
    contracts::BattleManager*     holder = contracts::BattleManager::Instance();
    if (!camera) return;
    const engine::Transform& view = camera->transform();
    const engine::Vec3       from = view.position() + view.forward() * kKnifeNear;
    const engine::Vec3       to   = view.position() + view.forward() * kKnifeFar;
    engine::RaycastHit       hit;
    const engine::LayerMask  mask = holder ? holder->ShootingMask : engine::LayerMask::of({engine::layer::kSoldierHit});
    // ShootingMask may hold other layers, so the layer is compared again; a hit on anything but a
    // soldier ends the stab.
    if (!engine::physics::linecast(from, to, hit, mask) || !hit.object || hit.object->layer() != engine::layer::kSoldierHit)
        return;
    // The object struck may sit anywhere in the soldier's hierarchy; the victim component and the
    // name that marks the dead are read from the root.
    engine::Object&            root   = hit.object->transform().root().object();
    contracts::SoldierVictim* victim = root.getComponent<contracts::SoldierVictim>();
    if (!victim || root.name().find("Die") != std::string::npos) return;
    const WeaponBehaviour* weapon = equippedWeapon();
    const int              side   = holder ? holder->PlayerRelationship : 0;
    const bool             friendly = victim->Relationship == side;
    victim->TakeDamage(kKnifeDamage, contracts::kPlayerAttackerName, side, weapon ? weapon->weaponName : "", "CD");
    // The damage is already dealt at this point; without a manager only the marker, the count and
    // the blood are left out.
    if (!holder) return;
    if (engine::Object* marker = holder->hitUI.get()) marker->transform().setLocalScale(engine::Vec3(kHitMarkerScale));
    if (engine::ui::Image* knifeHit = holder->hitCD.get()) knifeHit->setEnabled(true);
    // MPIK reads this count: from 3 on, soldiers of the player's own side may attack him too.
    if (friendly) ++holder->Fdg;
    if (const engine::Template* blood = holder->bloodEf.target)
        world().instantiate(*blood, hit.point, engine::math::lookRotation(hit.normal));
}

} // namespace soldier
