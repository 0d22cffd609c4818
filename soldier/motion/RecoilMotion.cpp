/*
 * Turns the current shot count into a spring target by sampling the recoil curves at it. The count
 * comes from the character or from comparing the weapon's rounds with those seen at the last call,
 * so shotsNow must run only once per Tick: a second call would find the rounds already stored and
 * miss the shot.
 */
#include "soldier/motion/RecoilMotion.h"

#include "soldier/CharacterBehaviour.h"
#include "soldier/motion/ItemAnimationData.h"
#include "soldier/weapons/WeaponBehaviour.h"

#include <algorithm>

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
    const float    shots      = float(shotsNow(*c));
    // A triple without its three curves plays zero, so a set without curves rests.
    const engine::Vec3 location = evaluateCurves(curves.locationCurves, shots) * multiplier * curves.locationMultiplier;
    // A curve value of 20 with both multipliers at 1 turns the view by 2 degrees.
    const engine::Vec3 rotation =
        evaluateCurves(curves.rotationCurves, shots) * multiplier * curves.rotationMultiplier * kRotationScale;
    drive(location, curves.locationSpring, rotation, curves.rotationSpring);
}

int RecoilMotion::shotsNow(const CharacterBehaviour& c) {
    WeaponBehaviour* weapon = equippedWeapon();
    const int        rounds = weapon ? weapon->GetAmmunitionCurrent() : 0;
    // Compared before the members are updated. Going from 12 rounds to 11 counts as a shot; a
    // reload raises the number and a swapped weapon fails the identity test, so neither does.
    const bool       fired  = weapon && weapon == mWeapon.get() && rounds < mRounds;
    mWeapon                 = weapon ? weapon->ref<WeaponBehaviour>() : engine::Ref<WeaponBehaviour>();
    mRounds                 = rounds;
    return std::max(c.GetShotsFired(), fired ? 1 : 0);
}

} // namespace soldier
