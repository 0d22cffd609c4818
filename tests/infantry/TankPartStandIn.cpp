/*
 * Registers TankPartStandIn under contracts::TankDamagePart; the registration body is empty.
 */
#include "TankPartStandIn.h"

namespace infantry_test {

BOCAGE_REGISTER(TankPartStandIn, contracts::TankDamagePart) {}

} // namespace infantry_test
