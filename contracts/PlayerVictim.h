#pragma once
// What blasts need of the player's soldier: his damage call. The soldier's controller
// (soldier/PlayerController) implements it on the soldier's root.

#include "engine/core/ComponentType.h"

#include <string>

namespace contracts {

class PlayerVictim : public engine::Component {
    BOCAGE_COMPONENT(PlayerVictim)
public:
    /// Damage `d` by `Owner` of side `Relationship` with weapon `WpID` and extra key `ext`;
    /// `isCD` marks a knife hit.
    virtual void AddDamage(int d, std::string Owner, bool isCD, int Relationship, std::string WpID, std::string ext) = 0;
};

} // namespace contracts
