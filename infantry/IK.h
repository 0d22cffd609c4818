#pragma once
// Holds a computer soldier's hands on the rifle: in the animator's IK pass each hand with a
// target is pinned to it while ikActive is set.

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace infantry {

class IK : public engine::Component {
    BOCAGE_COMPONENT(IK)
public:
    engine::Ref<engine::Animator> animator;
    bool                          ikActive = true;
    engine::Ref<engine::Object>   leftHandObj, rightHandObj; ///< Hand targets on the rifle model.

    void Awake() override;
    void OnAnimatorIK(int layer);
};

} // namespace infantry
