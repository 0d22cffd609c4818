#include "soldier/motion/RecoilMotion.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/motion/ItemAnimationData.h"

namespace soldier {

BOCAGE_REGISTER(RecoilMotion, Motion) {}

void RecoilMotion::Tick() {
    if (!typeIsValid()) return;
    CharacterBehaviour* c = character();
    if (!references.allPresent(*this, {{"character", c != nullptr}, {"inventory", c && c->GetInventory()}})) return;
    const ItemAnimationData* data   = itemAnimation();
    const RecoilData*        recoil = data ? data->GetRecoilData(motionType) : nullptr;
    if (!recoil) return; // a weapon without view animation does not kick

    const bool     aiming     = c->IsAiming();
    const ACurves& curves     = aiming ? recoil->aimingState : recoil->standingState;
    const float    multiplier = aiming ? recoil->aimingStateMultiplier : recoil->standingStateMultiplier;
    const float    shots      = float(c->GetShotsFired());
    // A triple without its three curves plays zero, so a set without curves rests.
    const engine::Vec3 location = evaluateCurves(curves.locationCurves, shots) * multiplier * curves.locationMultiplier;
    const engine::Vec3 rotation =
        evaluateCurves(curves.rotationCurves, shots) * multiplier * curves.rotationMultiplier * kRotationScale;
    drive(location, curves.locationSpring, rotation, curves.rotationSpring);
}

} // namespace soldier
