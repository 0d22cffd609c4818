#include "contracts/SoldierVictim.h"

namespace contracts {

// The soldier's health registers the side setting and the damage call, those declared here included.
BOCAGE_REGISTER(SoldierVictim, engine::Component) {}

} // namespace contracts
