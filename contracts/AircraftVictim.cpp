#include "contracts/AircraftVictim.h"

namespace contracts {

// The aircraft's damage manager registers its own settings.
BOCAGE_REGISTER(AircraftVictim, engine::Component) {}

} // namespace contracts
