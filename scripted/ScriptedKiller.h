#pragma once
// A scripted attacker for test scenes and benchmarks: on a fixed schedule it calls the damage
// operation of its victims in turn, with the attacker name, side, weapon and extra key of the
// shared damage call.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace scripted {

class ScriptedKiller : public engine::Component {
    BOCAGE_COMPONENT(ScriptedKiller)
public:
    std::string AttackerName;           ///< Attacker name of every hit; "" takes one from the name pool.
    int         Relationship = 0;       ///< Attacker side: 0 US, 1 RU.
    std::string WpID         = "M1903"; ///< Weapon name the feed shows.
    std::string Ext;                    ///< Extra-icon key: "HS", "CD", "Bomb", "Jgun", "Tgun" or "".
    float       Damage       = 100.0f;  ///< Hit points per hit.
    float       FirstDelay   = 1.0f;    ///< Seconds from start to the first volley.
    float       Interval     = 1.0f;    ///< Seconds between two volleys.
    float       Jitter       = 0.0f;    ///< Up to this many seconds more between volleys, drawn from the run's seed.
    int         Burst        = 1;       ///< Hits per volley, each on the next living victim.
    std::vector<engine::Ref<engine::Object>> victims; ///< Hit in turn; dead and missing ones are skipped.

    /// Takes its name and starts the schedule.
    void Start() override;
    /// Hits the next living victim; false when none is alive.
    bool HitNext();

private:
    engine::Routine Volleys();
    size_t          mNext = 0; ///< Victim to try first on the next hit.
};

} // namespace scripted
