/*
 * Ties the bayonet pose to the component's enabled state: enabling and disabling switch the layer
 * weight between 1 and 0, and the IK message pins the right hand through the shared pinHand. The
 * left hand is not touched here.
 */
#include "infantry/PIK.h"

#include "infantry/IK.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace infantry {

BOCAGE_REGISTER(PIK, engine::Component) {
    t.setting("animator", &PIK::animator);
    t.setting("rightHandObj", &PIK::rightHandObj);
    t.method("OnAnimatorIK", &PIK::OnAnimatorIK);
}

void PIK::Awake() {
    if (!animator) {
        if (auto* a = object().getComponent<engine::Animator>()) animator = a->ref<engine::Animator>();
    }
}

void PIK::OnEnable() {
    // Without an animator the weight change is skipped, not postponed.
    if (animator) animator->setLayerWeight(kBayonetLayer, 1);
}

void PIK::OnDisable() {
    if (animator) animator->setLayerWeight(kBayonetLayer, 0);
}

void PIK::OnAnimatorIK(int) {
    // The message reaches disabled components too; only an attack under way holds the bayonet.
    if (!isActiveAndEnabled() || !animator) return;
    pinHand(*animator, engine::AvatarIKGoal::RightHand, rightHandObj.get());
}

} // namespace infantry
