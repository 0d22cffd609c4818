#pragma once
// The anti-tank charge an anti-tank soldier carries: when a tank's hull or extra collider
// touches it, it bursts on that collider, hits the tank part there for 1000 and shreds every
// soldier within 6 m, its carrier included, throwing the bodies. A charge bursts once; it is
// removed when the tank part takes the hit.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/SettingCodec.h"

namespace contracts {
class SoldierVictim;
}

namespace world {

class MTJ : public engine::Component {
    BOCAGE_COMPONENT(MTJ)
public:
    static constexpr float       kTankDamage    = 1000;
    static constexpr float       kShredRadius   = 6;    ///< Soldiers closer than this die (m).
    static constexpr float       kSoldierDamage = 1000;
    static constexpr const char* kCause         = "Shredded by HE of Tank";
    static constexpr float       kThrowRadius   = 25;   ///< Radius of the force that throws the bodies (m).

    engine::TemplateRef                    AmmoObj; ///< The burst's effect.
    engine::Ref<contracts::SoldierVictim> ISAI;    ///< The carrier, from the root at start.

    bool spent() const { return mSpent; }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    /// Plays one of the HUD's tank-hit sounds on a sound object of its own.
    void tankHitSound();
    void shredSoldiers();

    bool mSpent = false;
};

} // namespace world
