#include "CharacterFixture.h"

namespace soldier_test {

BOCAGE_REGISTER(DrillWeapon, soldier::WeaponBehaviour) {}
BOCAGE_REGISTER(DrillBattleManager, contracts::BattleManager) {}

} // namespace soldier_test
