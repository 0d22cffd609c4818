#pragma once
// The warning ring around a battlefield: at start, signs stand on the ground 895 to 905 m from
// this object, about a degree apart (0.75 to 1.25), each facing this object, over one full turn.

#include "engine/core/ComponentType.h"
#include "engine/core/SettingCodec.h"

namespace world {

class SpawnMineSigns : public engine::Component {
    BOCAGE_COMPONENT(SpawnMineSigns)
public:
    static constexpr float kRingMin = 895, kRingMax = 905; ///< Distance of the signs (m).
    static constexpr float kProbeHeight = 500;             ///< Ground is searched down from this height.
    static constexpr float kStepMin = 0.75f, kStepMax = 1.25f; ///< Degrees between signs.
    static constexpr float kTurn    = 359;                 ///< Degrees the ring covers.

    engine::TemplateRef mineSign; ///< A warning sign.

    void Start() override;
};

} // namespace world
