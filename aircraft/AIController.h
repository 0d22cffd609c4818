#pragma once
// The aircraft's pilot. For now only its side, which the damage receiver copies; the flying and
// fighting pilot comes with the flight model.

#include "engine/core/ComponentType.h"

namespace aircraft {

class AIController : public engine::Component {
    BOCAGE_COMPONENT(AIController)
public:
    int Relationship = -1; ///< The aircraft's side: 0 US, 1 RU, -1 none.
};

} // namespace aircraft
