#include "contracts/TankDamagePart.h"

namespace contracts {

// Each tank part registers its own settings.
BOCAGE_REGISTER(TankDamagePart, engine::Component) {}

} // namespace contracts
