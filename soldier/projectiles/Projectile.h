#pragma once
// What the player's weapons fire: a body launched by the weapon that, every physics step, casts
// a ray along the stretch it is about to fly, so even an 800 m/s bullet meets a 0.3 m collider
// instead of stepping past it. Only the first collider met counts: metal (tank hull, armour and
// extra colliders) throws sparks, ground and walls dust, a soldier's hit collider blood, and the
// soldier is hurt (101 and "HS" on the head) and may turn on the player; a friendly kill is
// counted. Every fourth bullet of the player's shows the second tracer look. An unspent
// projectile ends after its lifetime.
//
// What a hit does lives in `impact`: launchers' rounds override it to burst where they strike.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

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
    /// One bullet in this many shows the second tracer look.
    static constexpr int kTracerGroup = 4;
    /// Scale the hit marker jumps to on a soldier hit; the HUD shrinks it back.
    static constexpr float kHitMarkerScale = 3.0f;

    // Handed over by the firing weapon.
    engine::Ref<engine::Object> AttackerActor; ///< The shooter's root; its name is credited.
    int                         Damage = 30;
    std::string                 WpID;          ///< Weapon name shown in the kill feed.
    std::string                 wExt;          ///< Extra icon key of a body hit.

    // Settings.
    float             destroyAfter    = 3.0f;  ///< Seconds an unspent projectile flies.
    bool              destroyOnImpact = true;  ///< Ends at the first contact; else rests there a while.
    float             minDestroyTime  = 0.5f;  ///< Seconds a resting projectile lasts, at least...
    float             maxDestroyTime  = 2.0f;  ///< ...and at most.
    float             impactEffectLife = 3.0f; ///< Seconds an impact effect stays in the world.
    engine::LayerMask hitLayers       = kDefaultHitLayers;
    std::vector<engine::TemplateRef> metalImpacts;    ///< Sparks on tank hull, armour and extras; one at random.
    std::vector<engine::TemplateRef> concreteImpacts; ///< Dust on ground and walls; one at random.
    engine::Ref<engine::Object>      H1, H2;          ///< The two tracer looks; one shows.

    /// Whether it has met something and is on its way out.
    bool spent() const { return mSpent; }

    void Start() override;
    void FixedUpdate() override;

protected:
    /// The first collider met; nothing met later counts. Surfaces show their impact effect, a
    /// soldier's hit collider is a soldier hit, and the projectile ends.
    virtual void impact(const engine::RaycastHit& hit);
    /// Hurts the soldier whose hit collider `hit` is: `Damage` with `wExt`, or a head shot. Null
    /// when the collider is not a soldier's or the soldier is dead.
    contracts::SoldierVictim* hurtSoldier(const engine::RaycastHit& hit);
    /// Ends the projectile at the end of this frame; it meets nothing more meanwhile.
    void spend();

private:
    /// The nearest collider on the stretch from `from` over `path` that is neither the player's
    /// own nor another projectile.
    bool firstHit(const engine::Vec3& from, const engine::Vec3& path, engine::RaycastHit& hit) const;
    /// Counts the shot on the battle manager and shows the tracer look it earns.
    void showTracerLook();
    /// Blood, damage, the soldier's answer and the hit marker of a soldier hit.
    void hitSoldier(const engine::RaycastHit& hit);
    /// A contact that leaves no mark: the projectile ends now, or rests where it struck for a
    /// random time between `minDestroyTime` and `maxDestroyTime`.
    void settle(const engine::RaycastHit& hit);
    /// One of `effects`, picked at random from the projectile's own id, at the hit point facing
    /// along the surface normal.
    void spawnImpact(const std::vector<engine::TemplateRef>& effects, const engine::RaycastHit& hit);
    void spawnEffect(const engine::TemplateRef& effect, const engine::RaycastHit& hit);

    bool mSpent = false;
};

} // namespace soldier
