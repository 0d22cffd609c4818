#pragma once
// The melee trigger on the player's soldier. A computer soldier who runs into it while it is
// armed, standing and unhurt (a team-mate only once the player has hurt 3 of his side) is banned
// for 3 s and kills the player with the bayonet; the trigger is then spent for this soldier's
// life. It stays locked for the first 3 s after the soldier starts, and a soldier already fallen
// draws no attack. Tank doors it stands at show the get-in button.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace soldier {

class MPIK : public engine::Component {
    BOCAGE_COMPONENT(MPIK)
public:
    engine::Ref<engine::Object> PlayerAnimNode; ///< The first-person view with its arms, hidden during the attack.
    engine::Ref<engine::Object> DieObjInit;     ///< Unset: a soldier running in is banned, no attack follows.
    bool                        canPIK = false; ///< Armed.

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    /// Arms the trigger (delayed call 3 s after start).
    void UnLK();
};

} // namespace soldier
