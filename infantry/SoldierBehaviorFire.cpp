// The soldier's firing: the cadence of single shots and bursts, the spread model, the damage and
// suppression rays, and what a shot shows and sounds like.

#include "infantry/SoldierBehavior.h"

#include "infantry/ClassSetup.h"
#include "infantry/SoldierHealth.h"
#include "infantry/TeamSetup.h"
#include "infantry/WeaponSoundEmitter.h"

#include "contracts/BattleManager.h"
#include "contracts/SideTargets.h"
#include "soldier/PlayerController.h"

#include "engine/audio/ClipList.h"
#include "engine/core/EventLog.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"

namespace infantry {

namespace {

constexpr float       kRifleDamage       = 100;  ///< Every rifle hit on a soldier; a kill at full health.
constexpr float       kSuppression       = 0.25f; ///< Morale an enemy bullet passing a soldier takes.
constexpr int         kPlayerDamageMin   = 20;    ///< A shot that hits the player takes from...
constexpr int         kPlayerDamageMax   = 49;    ///< ...to this much health.
constexpr int         kHeadShotDrawTop   = 9;     ///< A head shot when a draw of 0..9...
constexpr int         kHeadShotFrom      = 8;     ///< ...is at least this: 2 in 10.
constexpr float       kImpactLifetime    = 3.0f;  ///< Seconds an impact effect stays.
constexpr const char* kPlayerObject      = "Player"; ///< The player soldier's object, whose capsule bullets hit.
constexpr const char* kHeadShot          = "HS";

std::string headShotKey() { return engine::random::rangeInclusive(0, kHeadShotDrawTop) >= kHeadShotFrom ? kHeadShot : ""; }

bool isMetal(int layer) {
    return layer == engine::layer::kTankHull || layer == engine::layer::kTankArmour || layer == engine::layer::kTankExtra;
}

} // namespace

const char* SoldierBehavior::weaponName() const { return Relationship == 1 ? "Type38" : "M1903"; }

void SoldierBehavior::ResetShootTime() {
    if (ClassSetup* cls = classSetup.get()) currentShootTime = engine::random::range(cls->ShootTimeMin, cls->ShootTimeMax);
}

void SoldierBehavior::ResetBurst() {
    if (ClassSetup* cls = classSetup.get()) currentBurst = engine::random::rangeExclusive(cls->MinBurst, cls->MaxBurst);
}

void SoldierBehavior::engage() {
    engine::Object* target = currentTarget();
    ClassSetup*     cls    = classSetup.get();
    if (!target || !los || !cls || State != BehaviorState::Engaging) return;
    if (!targetInReach()) return; // a shot that cannot reach is not fired
    const float dt = engine::time().deltaTime;
    if (currentShootTime > 0) {
        currentShootTime -= dt * morale; // low morale slows the cadence
        return;
    }
    // Asked for its side effect: an empty magazine starts the reload. The cadence runs on
    // meanwhile, and the shots it calls fire nothing.
    cls->CanShoot();
    if (cls->Type == WeaponTypes::SemiAuto) {
        Shoot(target);
        ResetShootTime();
        return;
    }
    if (currentCycleTime > 0) {
        currentCycleTime -= dt;
        return;
    }
    currentCycleTime = cls->CycleTime;
    if (currentBurst > 0) {
        --currentBurst;
        Shoot(target);
    } else {
        ResetBurst();
        ResetShootTime();
    }
}

void SoldierBehavior::Shoot(engine::Object* target) {
    ClassSetup*     cls = classSetup.get();
    engine::Object* eye = _spottingPosition.get();
    // The target may have been destroyed since it was picked: check it before reading its position.
    if (!target || !cls || !eye || !cls->CanShoot()) return;
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (!holder) return;

    const float e0 = cls->AimingError;
    const float d  = engine::math::distance(body().position(), target->transform().position());
    const float m  = engine::random::range(additionalEnemyAccuracyErrorMultiplierMin, additionalEnemyAccuracyErrorMultiplierMax);
    const float k  = crouched() ? cls->ReocilMultiplierProne : cls->RecoilMultiplierStand;
    cls->Shoot();

    const float        s     = (e0 + currentRecoil + d) * m * 0.5f * k;
    const float        range = cls->MaxRange;
    const engine::Vec3 from  = eye->transform().position();
    engine::Vec3       direction = range * (target->transform().position() - from);
    direction.x += engine::random::range(-s, s);
    direction.y += engine::random::range(-s, s);
    direction.z += engine::random::range(-s, s);

    engine::RaycastHit hit;
    const bool         anyHit = engine::physics::raycast(from, direction, hit, range, holder->ShootingMask);
    std::optional<std::string> victim = anyHit ? damageSoldier(hit) : std::nullopt;
    suppress(from, direction, range);
    if (RpcBotVisualShoot(anyHit ? &hit : nullptr, victim.has_value())) victim = kPlayerObject;
    currentRecoil += recoil;

    if (holder->LogShots) {
        nlohmann::json shot = {{"shooter", object().name()},
                               {"side", Relationship},
                               {"target", target->transform().root().object().name()},
                               {"distance", d},
                               {"range", range},
                               {"hit", victim.has_value()}};
        if (victim) shot["victim"] = *victim;
        engine::events::emit("shot", std::move(shot));
    }
}

std::optional<std::string> SoldierBehavior::damageSoldier(const engine::RaycastHit& hit) {
    if (!hit.object || hit.object->layer() != engine::layer::kSoldierHit) return std::nullopt;
    engine::Object& root   = hit.object->transform().root().object();
    auto*           health = root.getComponent<SoldierHealth>();
    if (!health || health->Relationship == Relationship) return std::nullopt;
    std::string name = root.name(); // before a death marks it
    health->TakeDamage(kRifleDamage, object().name(), Relationship, weaponName(), headShotKey());
    return name;
}

void SoldierBehavior::suppress(const engine::Vec3& origin, const engine::Vec3& direction, float range) {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    const int                  ownSide = teamSetup ? teamSetup->Relationship : Relationship;
    // One drop per collider crossed: a ray along a soldier's body can cross several of his.
    for (const engine::RaycastHit& passed : engine::physics::raycastAll(origin, direction, range, holder->MoraleMask)) {
        if (!passed.object || passed.object->layer() != engine::layer::kSoldierHit) continue;
        engine::Object& root = passed.object->transform().root().object();
        auto*           team = root.getComponent<TeamSetup>();
        auto*           other = root.getComponent<SoldierBehavior>();
        if (!team || team->Relationship == ownSide || !other || !other->isActiveAndEnabled()) continue;
        other->DecreaseMorale();
    }
}

void SoldierBehavior::DecreaseMorale() {
    morale -= kSuppression;
    if (morale < kBoundMorale && State == BehaviorState::Bounding) StateEngaging();
}

bool SoldierBehavior::RpcBotVisualShoot(const engine::RaycastHit* hit, bool soldierHit) {
    contracts::BattleManager* holder = contracts::BattleManager::Instance();
    if (engine::render::ParticleSystem* flash = fireFX.get()) flash->restart();
    if (holder)
        if (auto clip = engine::randomClip(Relationship == 1 ? holder->T1_Gun : holder->T0_Gun); clip && WPAds)
            WPAds->playOneShot(clip);
    if (WeaponSoundEmitter* emitter = soundEmitter.get()) emitter->CmdEmitWeaponSound();
    // Tracers come from the aircraft projectile pool, which joins the battle with the aircraft.
    if (!hit || !hit->object || !holder) return false;

    engine::Object& struck = *hit->object;
    if (struck.name() == kPlayerObject) {
        auto* player = struck.transform().root().object().getComponent<soldier::PlayerController>();
        if (player && !contracts::isDead(struck)) {
            player->AddDamage(engine::random::rangeInclusive(kPlayerDamageMin, kPlayerDamageMax), object().name(), false,
                              Relationship, weaponName(), headShotKey());
            spawnImpact(holder->bloodEf, *hit);
            holder->ShowDgUI();
            return true;
        }
    }
    const int layer = struck.layer();
    if (layer == engine::layer::kDefault) spawnImpact(holder->HitDefault, *hit);
    else if (layer == engine::layer::kSoldierHit && soldierHit) spawnImpact(holder->bloodEf, *hit);
    else if (isMetal(layer)) spawnImpact(holder->HitMetal, *hit);
    return false;
}

void SoldierBehavior::spawnImpact(const engine::TemplateRef& effect, const engine::RaycastHit& hit) {
    if (!effect) return;
    engine::Object* made = world().instantiate(*effect.target, hit.point, engine::math::lookRotation(hit.normal));
    world().destroy(*made, kImpactLifetime);
}

} // namespace infantry
