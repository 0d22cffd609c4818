#pragma once
// A squad of computer soldiers, as far as the end-of-battle check needs it: the side it fights
// for. Spawning, leading and replacing its members come with the squad work.

#include "engine/core/ComponentType.h"

namespace infantry {

class SquadController : public engine::Component {
    BOCAGE_COMPONENT(SquadController)
public:
    int Relationship = -1; ///< The squad's side: 0 US, 1 RU; set by its commander.
};

} // namespace infantry
