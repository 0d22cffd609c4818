#pragma once
// Bends a chain of bones after the animation so that the weapon points at the soldier's current
// enemy; later bones take more of the correction. Relaxes when there is no enemy.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <vector>

namespace infantry {

class SoldierBehavior;

class AimIKLite : public engine::Component {
    BOCAGE_COMPONENT(AimIKLite)
public:
    std::vector<engine::Ref<engine::Object>> bones;         ///< The chain, first to last bone.
    engine::Ref<engine::Object>              aimTransform;  ///< Should point at the target (the weapon).
    engine::Vec3                             axis{0, 0, 1}; ///< Local axis of aimTransform that points.
    int                                      iterations = 4;
    float                                    dc         = 0; ///< Kept on the templates; unused.
    engine::Vec3                             tpos{0.0f};     ///< Current aim position.
    engine::Ref<engine::Object>              aimPos;         ///< The soldier's own aim point; named after him.
    engine::Ref<SoldierBehavior>             sAI;

    void Start() override;
    void LateUpdate() override;
};

} // namespace infantry
