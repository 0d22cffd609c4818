/*
 * Throws a grenade and runs its fuse. Awake draws the force and adds the spin; Start pushes the
 * body along the object's forward axis and starts Fuse. The burst depends on time alone, as
 * contacts merely play a sound.
 */
#include "soldier/projectiles/GrenadeScript.h"

#include "world/ExplodeDamage.h"

#include "contracts/BattleManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace soldier {

BOCAGE_REGISTER(GrenadeScript, engine::Component) {
    using C = GrenadeScript;
    t.setting("grenadeTimer", &C::grenadeTimer, engine::SettingRange{0, 600}).setting("explosion", &C::explosion);
    t.setting("radius", &C::radius, engine::SettingRange{0, 1000}).setting("power", &C::power);
    t.setting("minimumForce", &C::minimumForce, engine::SettingRange{0, 1e5});
    t.setting("maximumForce", &C::maximumForce, engine::SettingRange{0, 1e5});
    t.setting("impactSound", &C::impactSound).setting("Damage", &C::Damage).setting("WpID", &C::WpID);
    t.method("Fuse", &C::Fuse);
}

void GrenadeScript::Awake() {
    // Drawn in Awake because Start reads it. The object must face the throw direction by the time
    // Start runs.
    throwForce = engine::random::range(minimumForce, maximumForce);
    if (auto* body = object().getComponent<engine::Rigidbody>())
        body->addRelativeTorque({float(engine::random::rangeInclusive(kSpinMin, kSpinMax)), 0, 0});
}

void GrenadeScript::Start() {
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->addForce(transform().forward() * throwForce);
    startRoutine("Fuse");
}

void GrenadeScript::OnCollisionEnter(const engine::Collision&) {
    if (engine::AudioSource* knock = impactSound.get()) knock->play();
}

engine::Routine GrenadeScript::Fuse() {
    co_await engine::WaitSeconds(grenadeTimer);
    if (explosion) {
        const contracts::BattleManager* holder = contracts::BattleManager::Instance();
        // The position is read after the wait, so the explosion sits where the grenade has come
        // to, not where it was thrown. With no battle manager the side passed is 0.
        world::setOffExplosion(world(), *explosion.target, transform().position(), engine::kIdentityRotation,
                               {radius, power, Damage, AttackerActor, WpID, "", holder ? holder->PlayerRelationship : 0});
    }
    // Reached without an explosion template too; the grenade then vanishes without a burst.
    world().destroy(object());
}

} // namespace soldier
