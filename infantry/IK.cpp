/*
 * Pins a soldier's hands to their targets whenever the animator's IK message arrives. Awake looks
 * for an animator on the same object only if none was set, and OnAnimatorIK then passes each hand
 * to pinHand, which writes the goal and its weights.
 */
#include "infantry/IK.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace infantry {

BOCAGE_REGISTER(IK, engine::Component) {
    t.setting("animator", &IK::animator);
    t.setting("ikActive", &IK::ikActive);
    t.setting("leftHandObj", &IK::leftHandObj);
    t.setting("rightHandObj", &IK::rightHandObj);
    t.method("OnAnimatorIK", &IK::OnAnimatorIK);
}

void IK::Awake() {
    if (!animator) {
        if (auto* a = object().getComponent<engine::Animator>()) animator = a->ref<engine::Animator>();
    }
}

void pinHand(engine::Animator& animator, engine::AvatarIKGoal hand, const engine::Object* target) {
    // A missing target leaves this hand's goal and weights untouched, so one hand can be pinned
    // without the other.
    if (!target) return;
    animator.setIKPosition(hand, target->transform().position());
    animator.setIKRotation(hand, target->transform().rotation());
    animator.setIKPositionWeight(hand, 1);
    animator.setIKRotationWeight(hand, 1);
}

void IK::OnAnimatorIK(int) {
    // The animator's IK message reaches disabled components too; a disabled IK lets go.
    if (!isActiveAndEnabled() || !ikActive || !animator) return;
    pinHand(*animator, engine::AvatarIKGoal::LeftHand, leftHandObj.get());
    pinHand(*animator, engine::AvatarIKGoal::RightHand, rightHandObj.get());
}

} // namespace infantry
