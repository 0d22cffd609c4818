#include "BlastStandIns.h"

namespace infantry_test {

BOCAGE_REGISTER(TankPartStandIn, contracts::TankDamagePart) {}
BOCAGE_REGISTER(AircraftStandIn, contracts::AircraftVictim) {}

} // namespace infantry_test
