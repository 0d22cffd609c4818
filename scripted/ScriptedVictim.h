#pragma once
// A stand-in unit for scripted battles (test scenes, benchmarks): it takes the shared damage
// call, dies under a credited attacker with a kill line, badge and score like any unit, and
// comes back after a while under the same name, as a squad replaces a fallen soldier.

#include "engine/core/ComponentType.h"

#include <string>

namespace scripted {

class ScriptedVictim : public engine::Component {
    BOCAGE_COMPONENT(ScriptedVictim)
public:
    int   Relationship = 0;      ///< Side: 0 US, 1 RU.
    float MaxHealth    = 100.0f; ///< Hit points at start and after each return.
    float RespawnDelay = 3.0f;   ///< Seconds from death to the return; 0 or less stays dead.
    bool  TakeName     = true;   ///< Named from the battle manager's name pool at start; gives it back at each death.
    float health       = 100.0f; ///< Hit points left.

    void Start() override;
    /// `amount` hit points of damage by `cause` (attacker name, "" for none) of side
    /// `F_Relationship` with weapon `wpName` and extra-icon key `ext`.
    void TakeDamage(float amount, std::string cause, int F_Relationship, std::string wpName, std::string ext);
    bool alive() const { return health > 0; }
    /// Back in the battle with full health and its name.
    void Revive();

private:
    void die(const std::string& cause, int causeSide, const std::string& weapon, const std::string& ext);

    std::string mName; ///< The name it carries while alive.
};

} // namespace scripted
