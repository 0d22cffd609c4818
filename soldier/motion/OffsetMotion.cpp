/*
 * Builds one target from the stance pose, the scope, the action offset and the feel state, then
 * hands it to the springs. The arms animator's parameters choose the pose, so the weapon follows
 * the same stance as the arms. A change of stance only changes the target; the springs make the
 * transition.
 */
#include "soldier/motion/OffsetMotion.h"

#include "soldier/motion/FeelPreset.h"
#include "soldier/motion/ItemAnimationData.h"
#include "soldier/weapons/WeaponAttachments.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include "engine/anim/Animator.h"

namespace soldier {

BOCAGE_REGISTER(OffsetMotion, Motion) {}

void OffsetMotion::Tick() {
    if (!typeIsValid()) return;
    engine::Animator* animator = arms();
    const FeelState*  state    = feelState();
    if (!references.allPresent(*this, {{"arms animator", animator != nullptr}, {"FeelManager preset", state != nullptr}})) return;
    WeaponBehaviour*         weapon  = equippedWeapon();
    const ItemAnimationData* data    = itemAnimation();
    const ItemOffsets*       offsets = data ? data->GetItemOffsets() : nullptr;
    if (!weapon || !offsets) return; // a weapon without view animation keeps its place

    engine::Vec3 location, rotation;
    // The order decides when several flags are set: running beats aiming, and aiming beats
    // crouching.
    if (animator->getBool(StanceParameters::kRunning)) {
        location = offsets->runningLocation;
        rotation = offsets->runningRotation;
    } else if (animator->getBool(StanceParameters::kAim)) {
        location = offsets->aimingLocation;
        rotation = offsets->aimingRotation;
        // Iron-sighted weapons carry no scope and aim with the weapon's own pose.
        if (const Scope* sight = scope()) {
            location += sight->offsetAimingLocation;
            rotation += sight->offsetAimingRotation;
        }
    } else if (animator->getBool(StanceParameters::kCrouching)) {
        location = offsets->crouchingLocation;
        rotation = offsets->crouchingRotation;
    } else {
        location = offsets->standingLocation;
        rotation = offsets->standingRotation;
    }
    // The action offset is added on top of the pose: at 0.5, a pose x of 2 and an action x of 4
    // give 4, before the feel state's offset.
    const float action = animator->getFloat(StanceParameters::kAlphaActionOffset);
    location += action * offsets->actionLocation + state->offset.offsetLocation;
    rotation += action * offsets->actionRotation + state->offset.offsetRotation;
    drive(location, state->offset.springSettingsLocation, rotation, state->offset.springSettingsRotation);
}

} // namespace soldier
