#pragma once
// What the player's weapons fire: a body launched by the weapon that, every physics step, casts
// a ray along the stretch it is about to fly, so even an 800 m/s bullet meets a 0.3 m collider
// instead of stepping past it. The first collider met ends it; a soldier's hit collider also
// hurts that soldier (101 and "HS" on the head). An unspent projectile ends after its lifetime.
//
// What a hit does lives in `impact`: launchers' rounds override it to burst where they strike.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>

namespace engine {
struct RaycastHit;
}

namespace contracts {
class SoldierVictim;
}

namespace soldier {

class Projectile : public engine::Component {
    BOCAGE_COMPONENT(Projectile)
public:
    /// Layers a projectile meets: ground and walls, wheels, tank hull, armour and extra colliders,
    /// soldiers' hit colliders and fallen trees. Sight, morale, spotting and ragdoll colliders and
    /// the dead (layer 2) let it pass.
    static constexpr engine::LayerMask kDefaultHitLayers = engine::LayerMask::of({0, 9, 11, 13, 14, 21, 29});
    /// Damage of a head shot, whatever the weapon.
    static constexpr int kHeadShotDamage = 101;

    // Handed over by the firing weapon.
    engine::Ref<engine::Object> AttackerActor; ///< The shooter's root; its name is credited.
    int                         Damage = 30;
    std::string                 WpID;          ///< Weapon name shown in the kill feed.
    std::string                 wExt;          ///< Extra icon key of a body hit.

    // Settings.
    float             destroyAfter = 3.0f;      ///< Seconds an unspent projectile flies.
    engine::LayerMask hitLayers    = kDefaultHitLayers;

    /// Whether it has met something and is on its way out.
    bool spent() const { return mSpent; }

    void Start() override;
    void FixedUpdate() override;

protected:
    /// The first collider met. A soldier's hit collider hurts its soldier; anything met ends the
    /// projectile.
    virtual void impact(const engine::RaycastHit& hit);
    /// Hurts the soldier whose hit collider `hit` is: `Damage` with `wExt`, or a head shot. Null
    /// when the collider is not a soldier's or the soldier is dead.
    contracts::SoldierVictim* hurtSoldier(const engine::RaycastHit& hit);
    /// Ends the projectile at the end of this frame; it meets nothing more meanwhile.
    void spend();

private:
    /// The nearest collider on the stretch from `from` over `path` that is not the shooter's own.
    bool firstHit(const engine::Vec3& from, const engine::Vec3& path, engine::RaycastHit& hit) const;

    bool mSpent = false;
};

} // namespace soldier
