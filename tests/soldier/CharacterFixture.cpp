/*
 * Registers the drill weapon and drill battle manager under their base types.
 */
#include "CharacterFixture.h"

namespace soldier_test {

BOCAGE_REGISTER(DrillWeapon, soldier::WeaponBehaviour) {}
BOCAGE_REGISTER(DrillBattleManager, QuietBattleManager) {}

} // namespace soldier_test
