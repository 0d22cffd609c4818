#include "contracts/BayonetFighter.h"

namespace contracts {

// The soldier's behaviour registers the side and animator settings declared here.
BOCAGE_REGISTER(BayonetFighter, engine::Component) {}

} // namespace contracts
