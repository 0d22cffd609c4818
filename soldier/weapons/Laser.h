#pragma once
// A weapon's laser sight. Every frame, while it is on, a ray leaves the beam's parent along its
// forward axis: the beam is stretched to what it meets (or to its full length) and its pointer
// puts the spot there. It goes dark while the soldier runs or aims, as its switches say.

#include "soldier/projectiles/Projectile.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace soldier {

class WieldableLaserPointer;

class Laser : public engine::Component {
    BOCAGE_COMPONENT(Laser)
public:
    /// The beam mesh under `beamParent` is a fifth of a metre long at scale 1.
    static constexpr float kBeamLengthPerMetre = 5.0f;

    bool                                active              = true;
    bool                                turnOffWhileRunning = true;
    bool                                turnOffWhileAiming  = true;
    engine::Ref<engine::Object>         laserTransform; ///< The laser's body; no laser without it.
    engine::Ref<engine::Object>         beamParent;     ///< Carries the beam; the ray leaves it.
    float                               beamThickness   = 1.2f;
    float                               beamMaxDistance = 500.0f; ///< Metres.
    engine::LayerMask                   hitLayers = Projectile::kDefaultHitLayers; ///< What the beam meets.
    engine::Ref<WieldableLaserPointer>  wbp;            ///< The spot; found among the children when unset.

    void Awake() override;
    void Update() override;

private:
    /// On, and not put out by the soldier running or aiming.
    bool lit() const;
};

} // namespace soldier
