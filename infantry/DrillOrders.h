#pragma once
// Stand-in for the squads' movement orders on test battlefields: at start and every
// `orderInterval` seconds it orders every computer soldier of the scene toward the enemy's start
// line, straight ahead of where the soldier stands. The squad controller replaces it once squads
// lead their members.

#include "engine/core/ComponentType.h"

namespace infantry {

class DrillOrders : public engine::Component {
    BOCAGE_COMPONENT(DrillOrders)
public:
    float usStartLineZ  = -75; ///< World z of side 0's start line, metres; side 1 advances to it.
    float ruStartLineZ  = 75;  ///< World z of side 1's start line, metres; side 0 advances to it.
    float orderInterval = 10;  ///< Seconds between two rounds of orders.

    void Start() override;
    /// Orders every soldier toward the enemy's start line.
    void OrderAll();
};

} // namespace infantry
