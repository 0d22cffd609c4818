/*
 * Registers a unit's side as a setting and finds it for an object by going up to its root.
 */
#include "infantry/TeamSetup.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace infantry {

BOCAGE_REGISTER(TeamSetup, engine::Component) { t.setting("Relationship", &TeamSetup::Relationship); }

int sideOfRoot(engine::Object& o) {
    TeamSetup* team = o.transform().root().object().getComponent<TeamSetup>();
    return team ? team->Relationship : -1;
}

} // namespace infantry
