/*
 * Finds a shot's hits by casting ahead of its rigidbody instead of waiting for contacts. Start
 * picks the tracer look and schedules removal; FixedUpdate predicts the coming step, firstHit
 * filters what lies on it, and the virtual impact sorts the hit by layer. mSpent stops further
 * casts while the object awaits removal. The battle manager holds the state shared between shots,
 * such as the tracer and friendly kill counts; it may be absent, and soldiers are still hurt then.
 */
#include "soldier/projectiles/Projectile.h"

#include "contracts/BattleManager.h"
#include "contracts/KillMessage.h"
#include "contracts/SideTargets.h"
#include "contracts/SoldierVictim.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace soldier {

BOCAGE_REGISTER(Projectile, engine::Component) {
    t.setting("Damage", &Projectile::Damage);
    t.setting("WpID", &Projectile::WpID);
    t.setting("wExt", &Projectile::wExt);
    t.setting("destroyAfter", &Projectile::destroyAfter, engine::SettingRange{0, 600});
    t.setting("destroyOnImpact", &Projectile::destroyOnImpact);
    t.setting("minDestroyTime", &Projectile::minDestroyTime, engine::SettingRange{0, 600});
    t.setting("maxDestroyTime", &Projectile::maxDestroyTime, engine::SettingRange{0, 600});
    t.setting("impactEffectLife", &Projectile::impactEffectLife, engine::SettingRange{0, 600});
    t.setting("hitLayers", &Projectile::hitLayers);
    t.setting("metalImpacts", &Projectile::metalImpacts);
    t.setting("concreteImpacts", &Projectile::concreteImpacts);
    t.setting("H1", &Projectile::H1);
    t.setting("H2", &Projectile::H2);
}

namespace {

constexpr const char* kBulletHeadCollider = "Head_M";
constexpr const char* kBulletHeadShotKey  = "HS";
constexpr int         kBulletLockOnDraws  = 10; ///< A surviving soldier draws 0..9...
constexpr int         kBulletLockOnFrom   = 2;  ///< ...and turns on the player from 2 up (80 %).

bool isMetal(int layer) {
    return layer == engine::layer::kTankHull || layer == engine::layer::kTankArmour || layer == engine::layer::kTankExtra;
}

/// Which of `count` impact effects a projectile shows: drawn from the projectile's own id, as
/// particles draw their looks, so the marks a shot leaves never disturb the battle's seeded draws.
size_t effectPick(uint64_t id, size_t count) {
    // The same id gives the same pick for a given list length. The modulo needs a non-zero count,
    // which spawnImpact ensures by returning early on an empty list.
    uint64_t z = id + 0x9E3779B97F4A7C15ull; // splitmix64 finaliser
    z          = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z          = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return size_t((z ^ (z >> 31)) % count);
}

/// The root whose colliders the player's bullets never meet: the shooter's, or with none handed
/// over, the deployed player's.
const engine::Object* ownRoot(const engine::Ref<engine::Object>& shooter) {
    // Going up to the root lets firstHit exclude the shooter's whole hierarchy with one
    // comparison. With neither shooter nor player the result is null and no root is excluded.
    if (engine::Object* s = shooter.get()) return &s->transform().root().object();
    const contracts::BattleManager* manager = contracts::BattleManager::Instance();
    engine::Component*              player  = manager ? manager->playerCtr.get() : nullptr;
    return player ? &player->transform().root().object() : nullptr;
}

} // namespace

void Projectile::Start() {
    showTracerLook();
    world().destroy(object(), destroyAfter);
}

void Projectile::showTracerLook() {
    bool second = false;
    if (contracts::BattleManager* manager = contracts::BattleManager::Instance()) {
        // From 0, three shots raise Cnum to 1, 2 and 3 and show H1; the fourth reaches
        // kTracerGroup, shows H2 and resets the count. Without a manager H1 shows.
        second = ++manager->Cnum >= kTracerGroup;
        if (second) manager->Cnum = 0;
    }
    if (engine::Object* look = H1.get()) look->setActive(!second);
    if (engine::Object* look = H2.get()) look->setActive(second);
}

void Projectile::FixedUpdate() {
    if (mSpent) return;
    const engine::Rigidbody* body = object().getComponent<engine::Rigidbody>();
    // A kinematic body is not moved by its velocity, so there is no stretch to cast. This also
    // ends the casts of a launcher's dud, which does not set mSpent.
    if (!body || !body->enabled() || body->isKinematic) return;
    // Where this step's integration will take the body: the velocity gains gravity first, then
    // moves it, so consecutive casts join end to end.
    const float  dt       = world().time().fixedDeltaTime;
    engine::Vec3 velocity = body->velocity();
    // At 800 m/s and a 0.02 s step the cast is 16 m long; gravity of 9.81 m/s² adds about 0.2 m/s
    // downward in that step.
    if (body->useGravity) velocity += engine::physics::system().gravity() * dt;
    engine::RaycastHit hit;
    if (firstHit(body->position(), velocity * dt, hit)) impact(hit);
}

bool Projectile::firstHit(const engine::Vec3& from, const engine::Vec3& path, engine::RaycastHit& hit) const {
    const float length = glm::length(path);
    if (length <= 0) return false;
    const engine::Object* own = ownRoot(AttackerActor);
    // The first accepted hit wins, so it is the nearest as long as raycastAll returns hits in
    // order of distance. Skipped colliders do not end the search: what stands behind them can
    // still be hit.
    for (const engine::RaycastHit& h : engine::physics::raycastAll(from, path, length, hitLayers)) {
        const engine::Object& root = h.object->transform().root().object();
        if (&root == own || h.object->getComponentInParent<Projectile>(true)) continue;
        hit = h;
        return true;
    }
    return false;
}

void Projectile::impact(const engine::RaycastHit& hit) {
    // Spent first: whatever else lies on this stretch, or is met while the projectile rests,
    // is not a second contact.
    mSpent          = true;
    const int layer = hit.object->layer();
    // The three marked kinds of surface go on to spend below. settle returns past it, because a
    // resting projectile has to outlive the contact.
    if (layer == engine::layer::kSoldierHit) hitSoldier(hit);
    else if (isMetal(layer)) spawnImpact(metalImpacts, hit);
    else if (layer == engine::layer::kDefault) spawnImpact(concreteImpacts, hit);
    else return settle(hit);
    spend();
}

void Projectile::hitSoldier(const engine::RaycastHit& hit) {
    contracts::BattleManager* manager = contracts::BattleManager::Instance();
    if (manager) spawnEffect(manager->bloodEf, hit);
    // hurtSoldier returns null for a soldier who was dead before this shot, so one found dead
    // below was killed by it and is not counted twice.
    if (contracts::SoldierVictim* victim = hurtSoldier(hit)) {
        const int side = manager ? manager->PlayerRelationship : 0;
        if (!contracts::isDead(victim->object())) {
            // Draws 2 to 9 out of 0 to 9 turn him. The draw comes before the manager checks, so
            // the random sequence advances the same with or without a player to aim at.
            const bool turns = engine::random::rangeExclusive(0, kBulletLockOnDraws) >= kBulletLockOnFrom;
            if (turns && manager && manager->PlayerAim) victim->H_SetTarget(manager->PlayerAim.get());
        } else if (manager && victim->Relationship == side) {
            ++manager->Fdg;
        }
    }
    if (!manager) return;
    if (engine::Object* marker = manager->hitUI.get()) marker->transform().setLocalScale(engine::Vec3(kHitMarkerScale));
}

contracts::SoldierVictim* Projectile::hurtSoldier(const engine::RaycastHit& hit) {
    engine::Object& root   = hit.object->transform().root().object();
    auto*           victim = root.getComponent<contracts::SoldierVictim>();
    if (!victim || contracts::isDead(root)) return nullptr;
    const bool                      head    = hit.object->name() == kBulletHeadCollider;
    const contracts::BattleManager* manager = contracts::BattleManager::Instance();
    const engine::Object*           shooter = AttackerActor.get();
    // A head hit replaces the weapon's damage instead of scaling it: with Damage 30, a body hit
    // deals 30 and a head hit 101.
    victim->TakeDamage(float(head ? kHeadShotDamage : Damage), shooter ? shooter->name() : contracts::kPlayerAttackerName,
                       manager ? manager->PlayerRelationship : 0, WpID, head ? kBulletHeadShotKey : wExt);
    return victim;
}

void Projectile::settle(const engine::RaycastHit& hit) {
    if (destroyOnImpact) return spend();
    if (engine::Rigidbody* body = object().getComponent<engine::Rigidbody>()) {
        body->setVelocity(engine::Vec3(0.0f));
        body->isKinematic = true;
    }
    transform().setPosition(hit.point);
    // An upper bound set below the lower one is raised to it: 2 and 0.5 give a range of 2 to 2.
    world().destroy(object(), engine::random::range(minDestroyTime, std::max(minDestroyTime, maxDestroyTime)));
}

void Projectile::spawnImpact(const std::vector<engine::TemplateRef>& effects, const engine::RaycastHit& hit) {
    if (effects.empty()) return;
    spawnEffect(effects[effectPick(object().id(), effects.size())], hit);
}

void Projectile::spawnEffect(const engine::TemplateRef& effect, const engine::RaycastHit& hit) {
    if (!effect) return;
    engine::Object* spawned = world().instantiate(*effect.target, hit.point, engine::math::lookRotation(hit.normal));
    if (spawned) world().destroy(*spawned, impactEffectLife);
}

void Projectile::spend() {
    // Set here as well, because an override of impact may end the projectile without passing
    // through the base version.
    mSpent = true;
    world().destroy(object());
}

} // namespace soldier
