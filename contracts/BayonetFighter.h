#pragma once
// What the player's melee trigger (soldier/MPIK) needs of a computer soldier who runs into the
// player: his side, his body animator (whose stance, hurt and death parameters say whether he can
// strike), his short invulnerability and the bayonet attack itself. The soldier's behaviour
// (infantry/SoldierBehavior) implements it on the soldier's root.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace contracts {

class BayonetFighter : public engine::Component {
    BOCAGE_COMPONENT(BayonetFighter)
public:
    int                           Relationship = -1; ///< Side, from the root's TeamSetup at start.
    engine::Ref<engine::Animator> aminaattori;       ///< The body animator; its object is the body that turns toward targets.

    /// 3 s of invulnerability with the behaviour paused.
    virtual void SetBan() = 0;
    /// The bayonet attack on the player, whose first-person view `PlayerAnimNode` hides while
    /// the attack's camera shows it; nothing runs without the soldier's hand and weapon parts.
    virtual void RunPIK(engine::Object* PlayerAnimNode) = 0;
};

} // namespace contracts
