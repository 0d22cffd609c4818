#pragma once
// The side of the unit it sits on. Every soldier root carries one; its health, behaviour, sight,
// hearing and the suppression rule all take the soldier's side from here.

#include "engine/core/ComponentType.h"

namespace infantry {

class TeamSetup : public engine::Component {
    BOCAGE_COMPONENT(TeamSetup)
public:
    int Relationship = -1; ///< 0 US, 1 RU, -1 no side.
};

/// The side of the `TeamSetup` on the root of `o`, or -1 when the root has none.
int sideOfRoot(engine::Object& o);

} // namespace infantry
