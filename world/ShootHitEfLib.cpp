/*
 * Assigns a clip to a source once, on waking, without starting playback.
 */
#include "world/ShootHitEfLib.h"

#include "touch/qx_TouchHelper.h"

namespace world {

BOCAGE_REGISTER(ShootHitEfLib, engine::Component) {
    t.setting("Ef", &ShootHitEfLib::Ef);
    t.setting("EfIndex", &ShootHitEfLib::EfIndex);
}

void ShootHitEfLib::Awake() {
    engine::AudioSource* source = Ef.get();
    if (!source) return;
    const touch::qx_TouchHelper* hud = touch::qx_TouchHelper::Instance();
    // The emptiness test must precede front(), which needs an element. A HUD that appears after
    // Awake is not picked up.
    if (!hud || hud->TankFireEfs.empty()) return;
    source->clip = hud->TankFireEfs.front();
}

} // namespace world
