/*
 * Registers the pilot component and exposes its side as a setting.
 */
#include "aircraft/AIController.h"

namespace aircraft {

BOCAGE_REGISTER(AIController, engine::Component) { t.setting("Relationship", &AIController::Relationship); }

} // namespace aircraft
