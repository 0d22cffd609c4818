#pragma once
// What squads and commanders need of a capture point: who holds it and where each side's squads
// spawn while it does. The capture point itself (battle/capture/zt_FlagPointMode) implements it;
// units find the scene's points with `findAll<contracts::CapturePoint>()`, in scene order.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <vector>

namespace contracts {

class CapturePoint : public engine::Component {
    BOCAGE_COMPONENT(CapturePoint)
public:
    /// Only capture points themselves are made; this type is what units see of them.
    ~CapturePoint() override = 0;

    int                                      NowTeam = -1;   ///< Side holding the point: 0 US, 1 RU, -1 nobody.
    std::vector<engine::Ref<engine::Object>> Spawn0, Spawn1; ///< Squad spawn places while side 0 or 1 holds the point.
};

} // namespace contracts
