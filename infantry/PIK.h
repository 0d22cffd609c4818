#pragma once
// The right hand on the bayonet weapon during a bayonet attack; while enabled, the animator's
// bayonet layer (layer 1) plays at full weight.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace infantry {

class PIK : public engine::Component {
    BOCAGE_COMPONENT(PIK)
public:
    /// The animator layer that holds the bayonet attack.
    static constexpr int kBayonetLayer = 1;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Object>   rightHandObj; ///< Right-hand target on the bayonet weapon.

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAnimatorIK(int layer);
};

} // namespace infantry
