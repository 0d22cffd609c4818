/*
 * Fills in a sound source's clip from the HUD's list on waking; it does not play it.
 */
#include "world/ShootHitEfLib.h"

#include "contracts/BattleHud.h"

namespace world {

BOCAGE_REGISTER(ShootHitEfLib, engine::Component) {
    t.setting("Ef", &ShootHitEfLib::Ef);
    t.setting("EfIndex", &ShootHitEfLib::EfIndex);
}

void ShootHitEfLib::Awake() {
    engine::AudioSource* source = Ef.get();
    if (!source) return;
    const contracts::BattleHud* hud = contracts::BattleHud::current();
    // Tested before front(), which must not be called on an empty list.
    if (!hud || hud->TankFireSounds().empty()) return;
    source->clip = hud->TankFireSounds().front();
}

} // namespace world
