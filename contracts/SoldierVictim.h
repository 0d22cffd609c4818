#pragma once
// What the player's weapons and blasts need of a computer soldier they hit: his side, his health,
// his damage call and the call that turns him toward the one who hit him. The soldier's health
// component (infantry/SoldierHealth) implements it on the soldier's root.

#include "engine/core/ComponentType.h"

#include <string>

namespace contracts {

class SoldierVictim : public engine::Component {
    BOCAGE_COMPONENT(SoldierVictim)
public:
    int   Relationship  = -1;    ///< Side, from the root's TeamSetup at start.
    float health        = 100;   ///< May go below 0; at or below 0 the soldier is dead.
    bool  isForceDamage = false; ///< The lethal hit throws the body at once.

    /// `amount` of damage by `cause` of side `F_Relationship` with weapon `wpName` and extra icon
    /// key `ext` ("HS" head shot, "CD" knife); an empty `cause` credits nobody.
    virtual void TakeDamage(float amount, std::string cause, int F_Relationship, std::string wpName, std::string ext) = 0;
    /// Locks the soldier's behaviour onto `target` (the player's aim point): he turns and fights it.
    virtual void H_SetTarget(engine::Object* target) = 0;
};

} // namespace contracts
