/*
 * Sends the active computer soldiers straight along z to the opposing start line, repeating the
 * order at a fixed interval.
 */
#include "infantry/DrillOrders.h"

#include "infantry/SoldierBehavior.h"
#include "infantry/TeamSetup.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <string>

namespace infantry {

BOCAGE_REGISTER(DrillOrders, engine::Component) {
    t.setting("usStartLineZ", &DrillOrders::usStartLineZ).setting("ruStartLineZ", &DrillOrders::ruStartLineZ);
    t.setting("orderInterval", &DrillOrders::orderInterval);
    t.method("OrderAll", &DrillOrders::OrderAll);
}

void DrillOrders::Start() {
    // A zero or negative interval cannot repeat, so it is logged and the soldiers get a single
    // order.
    if (orderInterval > 0) {
        invokeRepeating("OrderAll", 0, orderInterval);
        return;
    }
    engine::log::error("DrillOrders on '" + object().name() + "': orderInterval must be above 0 s, not " +
                       std::to_string(orderInterval) + "; the soldiers are ordered once");
    OrderAll();
}

void DrillOrders::OrderAll() {
    for (SoldierBehavior* soldier : world().findAll<SoldierBehavior>()) {
        if (!soldier->isActiveAndEnabled()) continue;
        const engine::Vec3 at = soldier->transform().root().position();
        // With the defaults, a side 1 soldier at x 12 is sent to x 12, z -75; any other side goes
        // to z 75.
        const float        z  = sideOfRoot(soldier->object()) == 1 ? usStartLineZ : ruStartLineZ;
        soldier->OrderMove({at.x, at.y, z});
    }
}

} // namespace infantry
