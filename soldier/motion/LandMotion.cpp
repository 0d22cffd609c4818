/*
 * Restarts the landing clock on the frame that goes from airborne to grounded, and drives the
 * springs from the landing curves every frame, in the air as well.
 */
#include "soldier/motion/LandMotion.h"

#include "soldier/motion/FeelPreset.h"
#include "soldier/movement/MovementBehaviour.h"

namespace soldier {

BOCAGE_REGISTER(LandMotion, Motion) {}

void LandMotion::Tick() {
    if (!typeIsValid()) return;
    MovementBehaviour* move  = movement();
    const FeelState*   state = feelState();
    if (!references.allPresent(*this, {{"movement", move != nullptr}, {"arms animator and FeelManager preset", state != nullptr}}))
        return;
    if (move->IsGrounded() && !move->WasGrounded()) mLandingTime = now();
    const ACurves& landing = state->landingCurves;
    // Subtracting as doubles before narrowing keeps short times precise late in a game.
    const float    t       = float(now() - mLandingTime);
    drive(evaluateCurves(landing.locationCurves, t), landing.locationSpring, evaluateCurves(landing.rotationCurves, t),
          landing.rotationSpring);
}

} // namespace soldier
