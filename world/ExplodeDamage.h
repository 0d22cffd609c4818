#pragma once
// The area damage of an explosion (a hand grenade, a rocket, an aircraft's missile): one pass
// over everything within `ExplodeRange` that hurts each soldier, the player, tank parts, aircraft
// and trees once. The weapon that spawns the explosion fills the fields and calls `InitStart`.
// The player's own blasts show his hit marker; the flash goes out after 0.2 s and the explosion
// is removed after `ShellLifeTime`.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <string>

namespace engine {
class Template;
class World;
namespace render {
class Light;
}
} // namespace engine

namespace world {

class ExplodeDamage : public engine::Component {
    BOCAGE_COMPONENT(ExplodeDamage)
public:
    static constexpr float kLightTime = 0.2f; ///< Seconds the flash shines.

    int                                Relationship  = -1; ///< The attacker's side.
    float                              ShellLifeTime = 3;  ///< Seconds from the blast to the explosion's removal.
    engine::Ref<engine::render::Light> tLight;             ///< The flash.
    float                              ExplodeRange  = 10; ///< Radius (m).
    int                                ExplodeForce  = 150; ///< Kept from the weapon; the blast pushes nothing.
    int                                Damage        = 100;
    engine::Ref<engine::Object>        AttackerActor;      ///< The attacker's root; its name is credited.
    std::string                        WpID;               ///< Weapon name, shown in the kill feed.
    std::string                        wExt;               ///< Extra icon key.
    bool                               canDGMe = false;    ///< Kept from the weapon; the player's blast always hurts him.

    /// The blast, once: damage, hit feedback, the flash's end and the removal.
    void InitStart();
    /// The flash off.
    void HideLight();

private:
    bool mDone = false;
};

/// What a weapon hands to the explosion it sets off.
struct ExplosionOrder {
    float                       range  = 10;
    int                         force  = 150;
    int                         damage = 100;
    engine::Ref<engine::Object> attacker;
    std::string                 weapon, ext;
    int                         side = -1;
};

/// Creates `effect` at `position` turned by `rotation` and sets off every explosion damage it
/// holds with `order`.
engine::Object* setOffExplosion(engine::World& world, const engine::Template& effect, const engine::Vec3& position,
                                const engine::Quat& rotation, const ExplosionOrder& order);

} // namespace world
