#pragma once
// The round of the launchers (bazooka, panzerfaust, 40 mm grenade launcher): a projectile that
// bursts where it strikes, or where it is when `explodeAfter` runs out, into an explosion that
// hurts everything around. A 40 mm round that strikes within 5 m of its shooter has not armed
// yet: it lies there as a dud and is gone 3 s later. An unspent round is gone after `despawnTime`.

#include "soldier/projectiles/Projectile.h"

#include "engine/core/Routine.h"
#include "engine/core/SettingCodec.h"

namespace engine {
class Rigidbody;
}

namespace soldier {

class ProjectileScript : public Projectile {
    BOCAGE_COMPONENT(ProjectileScript)
public:
    static constexpr const char* kGrenadeLauncher = "40mm Grenade Launcher";
    static constexpr float       kArmingDistance  = 5;  ///< A 40 mm round closer to its shooter stays a dud (m).
    static constexpr float       kDudLifetime     = 3;  ///< Seconds a dud lies before it goes.
    static constexpr int         kRocketDamage    = 120; ///< Unless the firing weapon hands over its own.

    std::string                    pName;              ///< The launcher's name.
    float                          explodeAfter = 5;   ///< Seconds of flight before it bursts by itself.
    bool                           hasCollided  = false;
    engine::TemplateRef            explosion;          ///< Set off where it bursts.
    float                          despawnTime  = 30;
    float                          radius       = 50;  ///< Reach of the explosion (m).
    int                            power        = 250; ///< Force handed to the explosion.
    float                          destroyDelay = 0;   ///< Seconds a self-burst round lingers.
    engine::Ref<engine::Object>    smokeParticles, flameParticles; ///< Its trail, shown in flight.
    engine::Ref<engine::Rigidbody> rg;                 ///< Its body; this object's when unset.

    ProjectileScript() { Damage = kRocketDamage; }

    void Start() override;
    /// Waits `explodeAfter`, bursts unless it struck something first, and goes after `destroyDelay`.
    engine::Routine SelfExplosion();

protected:
    /// Bursts at the strike, facing along the surface, or lies as a dud near its shooter.
    void impact(const engine::RaycastHit& hit) override;

private:
    /// No more flight: the round stops where it is and touches nothing.
    void stopFlying();
    void burst(const engine::Vec3& position, const engine::Quat& rotation);
};

} // namespace soldier
