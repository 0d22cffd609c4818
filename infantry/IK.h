#pragma once
// Holds a computer soldier's hands on the rifle: in the animator's IK pass each hand with a
// target is pinned to it while ikActive is set (and the component is enabled).

#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
enum class AvatarIKGoal;
} // namespace engine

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

/// Puts the hand's IK goal on `target`'s position and rotation at full weight; nothing without a
/// target. The rifle grip here and the bayonet grip (PIK) share it.
void pinHand(engine::Animator& animator, engine::AvatarIKGoal hand, const engine::Object* target);

} // namespace infantry
