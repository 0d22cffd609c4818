#pragma once
// What blasts need of an aircraft: its damage call. The aircraft's damage manager (aircraft/)
// implements it on the aircraft's root.

#include "engine/core/ComponentType.h"

#include <string>

namespace contracts {

class AircraftVictim : public engine::Component {
    BOCAGE_COMPONENT(AircraftVictim)
public:
    /// `dg` of damage by `owner` of side `F_Relationship` with weapon `WpID` and extra key `ext`.
    virtual void ApplyDamage(float dg, std::string owner, int F_Relationship, std::string WpID, std::string ext) = 0;
};

} // namespace contracts
