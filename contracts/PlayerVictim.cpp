#include "contracts/PlayerVictim.h"

namespace contracts {

// The player's controller registers the damage call with its own settings.
BOCAGE_REGISTER(PlayerVictim, engine::Component) {}

} // namespace contracts
