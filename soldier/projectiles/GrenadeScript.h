#pragma once
// A thrown hand grenade: pushed out of the hand with a force drawn between `minimumForce` and
// `maximumForce` and a tumbling spin, it knocks at every bounce and bursts `grenadeTimer` seconds
// after the throw into an explosion that hurts soldiers, the player and trees around it.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SettingCodec.h"

#include <string>

namespace engine {
class AudioSource;
class Rigidbody;
} // namespace engine

namespace soldier {

class GrenadeScript : public engine::Component {
    BOCAGE_COMPONENT(GrenadeScript)
public:
    static constexpr int kSpinMin = 500, kSpinMax = 1499; ///< Spin torque drawn at the throw.

    float                            grenadeTimer = 5;   ///< Fuse (s).
    engine::TemplateRef              explosion;          ///< Set off at the burst.
    float                            radius       = 25;  ///< Reach of the explosion (m).
    int                              power        = 350; ///< Force handed to the explosion.
    float                            minimumForce = 1500, maximumForce = 2500;
    float                            throwForce   = 0;   ///< Drawn at wake.
    engine::Ref<engine::AudioSource> impactSound;        ///< Knocks at every contact.
    engine::Ref<engine::Object>      AttackerActor;      ///< The thrower's root; its name is credited.
    int                              Damage = 80;
    std::string                      WpID;               ///< The grenade's name, shown in the kill feed.

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& c) override;
    /// Waits `grenadeTimer`, then bursts.
    engine::Routine Fuse();
};

} // namespace soldier
