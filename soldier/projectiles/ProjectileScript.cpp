/*
 * Adds a timed fuse and an explosion to the base projectile. Start launches the SelfExplosion
 * routine beside the inherited casts, and hasCollided decides between them: impact sets it, so a
 * routine that wakes later removes the round without bursting it. A 40 mm dud reuses the same
 * routine with a new wait to clean itself up.
 */
#include "soldier/projectiles/ProjectileScript.h"

#include "world/ExplodeDamage.h"

#include "contracts/BattleManager.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace soldier {

BOCAGE_REGISTER(ProjectileScript, Projectile) {
    using C = ProjectileScript;
    t.setting("pName", &C::pName).setting("explodeAfter", &C::explodeAfter, engine::SettingRange{0, 600});
    t.setting("hasCollided", &C::hasCollided).setting("explosion", &C::explosion);
    t.setting("despawnTime", &C::despawnTime, engine::SettingRange{0, 600}).setting("radius", &C::radius, engine::SettingRange{0, 1000});
    t.setting("power", &C::power).setting("destroyDelay", &C::destroyDelay, engine::SettingRange{0, 600});
    t.setting("smokeParticles", &C::smokeParticles).setting("flameParticles", &C::flameParticles).setting("rg", &C::rg);
    t.method("SelfExplosion", &C::SelfExplosion);
}

void ProjectileScript::Start() {
    if (!rg)
        if (auto* body = object().getComponent<engine::Rigidbody>()) rg = body->ref<engine::Rigidbody>();
    if (engine::Object* flame = flameParticles.get(); flame && smokeParticles) {
        flame->setActive(true);
        smokeParticles->setActive(true);
    }
    // Must precede the base Start, which schedules removal with destroyAfter; with the defaults
    // this stretches 3 s to 30 s.
    destroyAfter = despawnTime;
    Projectile::Start();
    startRoutine("SelfExplosion");
}

engine::Routine ProjectileScript::SelfExplosion() {
    co_await engine::WaitSeconds(explodeAfter);
    if (!hasCollided) burst(transform().position(), transform().rotation());
    stopFlying();
    co_await engine::WaitSeconds(destroyDelay);
    world().destroy(object());
}

void ProjectileScript::impact(const engine::RaycastHit& hit) {
    if (hasCollided) return;
    hasCollided = true;
    const engine::Object* shooter = AttackerActor.get();
    // Squared distances are compared: 4 m gives 16, below 25, so a dud; 6 m gives 36 and bursts.
    // The distance runs to the round's own position, not the hit point. With no shooter known the
    // round counts as armed.
    if (pName == kGrenadeLauncher && shooter &&
        engine::math::sqrMagnitude(shooter->transform().position() - transform().position()) < kArmingDistance * kArmingDistance) {
        // Not armed yet: it lies where it struck.
        transform().setPosition(hit.point);
        stopFlying();
        explodeAfter = kDudLifetime;
        // The running routine is already waiting on the old explodeAfter, so it has to be
        // restarted. hasCollided is true by now, so the new run skips the burst and just removes
        // the dud.
        stopRoutine("SelfExplosion");
        startRoutine("SelfExplosion");
        return;
    }
    stopFlying();
    burst(hit.point, engine::math::lookRotation(hit.normal));
    spend();
}

void ProjectileScript::stopFlying() {
    if (engine::Rigidbody* body = rg.get()) {
        body->collisionDetection = engine::CollisionDetectionMode::ContinuousSpeculative;
        body->isKinematic        = true;
    }
    for (engine::Collider* c : object().getComponentsInChildren<engine::Collider>(true)) c->isTrigger = true;
}

void ProjectileScript::burst(const engine::Vec3& position, const engine::Quat& rotation) {
    if (!explosion) return;
    const contracts::BattleManager* holder = contracts::BattleManager::Instance();
    world::setOffExplosion(world(), *explosion.target, position, rotation,
                           {radius, power, Damage, AttackerActor, WpID, wExt, holder ? holder->PlayerRelationship : 0});
}

} // namespace soldier
