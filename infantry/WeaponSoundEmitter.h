#pragma once
// The hearing side of a soldier's gunshots: each shot alerts the enemy soldiers within the
// weapon's sound range, which turn toward the heard point for a second.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace infantry {

class TeamSetup;

class WeaponSoundEmitter : public engine::Component {
    BOCAGE_COMPONENT(WeaponSoundEmitter)
public:
    float                  soundRange = 150; ///< Metres; from the class's SoundRange when the soldier is built.
    engine::Ref<TeamSetup> teamSetup;        ///< The shooter's side; the root's when unset.

    void Awake() override;
    /// Alerts every enemy soldier with a collider within soundRange on the hearing mask.
    void CmdEmitWeaponSound();
};

} // namespace infantry
