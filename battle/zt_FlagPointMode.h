#pragma once
// A capture point, as far as spawn points and deploying need it: the side that holds it. The
// raising and lowering of its flag, its capture notices and its score come with the
// flag-capture work.

#include "engine/core/ComponentType.h"

namespace battle {

class zt_FlagPointMode : public engine::Component {
    BOCAGE_COMPONENT(zt_FlagPointMode)
public:
    int NowTeam = -1; ///< Side holding the point: 0 US, 1 RU, -1 nobody.
};

} // namespace battle
