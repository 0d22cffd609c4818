#include "infantry/SquadController.h"

namespace infantry {

BOCAGE_REGISTER(SquadController, engine::Component) { t.setting("Relationship", &SquadController::Relationship); }

} // namespace infantry
