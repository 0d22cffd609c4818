/*
 * Turns a chain of bones so that one axis of the aimed transform points at a world position. Start
 * settles whether the chain can move that transform at all. LateUpdate then picks the position
 * each frame and, if the bones were freshly posed, makes several passes over the chain, where
 * bendBone corrects part of the error that is left.
 */
#include "infantry/AimIKLite.h"

#include "infantry/SoldierBehavior.h"

#include "engine/anim/Animator.h"
#include "engine/anim/BoneFollower.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace infantry {

BOCAGE_REGISTER(AimIKLite, engine::Component) {
    t.setting("bones", &AimIKLite::bones);
    t.setting("aimTransform", &AimIKLite::aimTransform);
    t.setting("axis", &AimIKLite::axis);
    t.setting("iterations", &AimIKLite::iterations);
    t.setting("dc", &AimIKLite::dc);
    t.setting("tpos", &AimIKLite::tpos);
    t.setting("aimPos", &AimIKLite::aimPos);
    t.setting("sAI", &AimIKLite::sAI);
}

void AimIKLite::Start() {
    if (!sAI) {
        if (auto* behavior = object().getComponent<SoldierBehavior>()) sAI = behavior->ref<SoldierBehavior>();
    }
    engine::Object* last = bones.empty() ? nullptr : bones.back().get();
    if (engine::Object* first = bones.empty() ? nullptr : bones.front().get()) {
        if (auto* a = first->getComponentInParent<engine::Animator>(true)) mAnimator = a->ref<engine::Animator>();
    }
    if (engine::Object* aim = aimTransform.get()) {
        if (auto* f = aim->getComponent<engine::BoneFollower>()) mFollower = f->ref<engine::BoneFollower>();
        // Hanging below the last bone means that a turn of that bone moves the aimed transform
        // too.
        mAimMoves = mFollower || (last && aim->transform().isChildOf(last->transform()));
        if (!mAimMoves && last)
            engine::log::warning("AimIKLite on '" + object().name() + "': '" + aim->name() +
                                 "' neither hangs below the chain nor follows a bone; the spine stays unbent");
    }
}

void AimIKLite::LateUpdate() {
    engine::Object* aim = aimTransform.get();
    if (!aim) return;
    if (const engine::Object* enemy = sAI ? sAI->CurrentEnemyTarget.get() : nullptr) {
        tpos = enemy->transform().position();
    } else if (tpos != aim->transform().position()) {
        tpos = aim->transform().position(); // the chain relaxes
    }
    // Squared lengths are compared, so 3 m becomes 9. With no enemy tpos is the weapon's own
    // position, normally within that distance of the root, so the bend ends here and the animated
    // pose stands.
    if (engine::math::sqrMagnitude(tpos - transform().position()) < kDeadZone * kDeadZone) return;
    if (!mAimMoves || bones.empty()) return;
    // Unposed bones still carry the last bend; bending again would add to it.
    if (mAnimator && !mAnimator->posedThisFrame()) return;
    // Turning a bone also shifts the aimed transform's position, which changes the direction to
    // tpos; further passes take up what remains.
    for (int i = 0; i < iterations; ++i)
        for (size_t j = 0; j < bones.size(); ++j) bendBone(j);
}

void AimIKLite::bendBone(size_t index) {
    engine::Object* bone = bones[index].get();
    if (!bone) return;
    engine::Transform& aim      = aimTransform->transform();
    const engine::Quat full     = engine::math::fromToRotation(aim.rotation() * axis, tpos - aim.position());
    // With two bones the shares are 1/2 and 1: for an error of 40 degrees the first turns 20, and
    // the second then takes all that it still measures.
    const float        share    = float(index + 1) / float(bones.size());
    const engine::Quat part     = engine::math::slerp(engine::kIdentityRotation, full, share);
    // The correction is in world axes, so it multiplies the bone's world rotation from the left.
    bone->transform().setRotation(part * bone->transform().rotation());
    // Moves the follower now, so that the next bone measures the error after this turn, not before
    // it.
    if (engine::BoneFollower* follower = mFollower.get()) follower->follow();
}

} // namespace infantry
