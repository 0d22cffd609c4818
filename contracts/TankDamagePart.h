#pragma once
// What blasts and anti-tank charges need of a tank: the damage receiver on one of its hull,
// turret or track colliders. The tank's damage parts (armour/) implement it.

#include "engine/core/ComponentType.h"

#include <string>

namespace contracts {

class TankDamagePart : public engine::Component {
    BOCAGE_COMPONENT(TankDamagePart)
public:
    /// `damage` of `bulletType` (0 AP, 1 HE) by `ShootUser` of side `Relationship` with weapon
    /// `WpID` and extra key `wExt`; true when the part took the hit.
    virtual bool Get_Damage(float damage, int bulletType, std::string ShootUser, int Relationship, std::string WpID,
                            std::string wExt) = 0;
};

} // namespace contracts
