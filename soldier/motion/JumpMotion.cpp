/*
 * Picks a curve set by the time in the air and feeds it to the inherited springs, remembering the
 * last set so that its spring settings also carry the view back to zero after landing.
 */
#include "soldier/motion/JumpMotion.h"

#include "soldier/motion/FeelPreset.h"
#include "soldier/movement/MovementBehaviour.h"

#include <algorithm>

namespace soldier {

BOCAGE_REGISTER(JumpMotion, Motion) {}

void JumpMotion::Tick() {
    if (!typeIsValid()) return;
    MovementBehaviour* move  = movement();
    const FeelState*   state = feelState();
    if (!references.allPresent(*this, {{"movement", move != nullptr}, {"arms animator and FeelManager preset", state != nullptr}}))
        return;

    engine::Vec3 location(0.0f), rotation(0.0f);
    if (!move->IsGrounded()) {
        float t     = float(now() - double(move->GetLastJumpTime()));
        // The preset is held along with the raw pointer into it, since the set is still used on
        // the ground.
        mPlayedFrom = preset();
        mPlayed     = &state->fallingCurves;
        if (move->IsJumping()) {
            // The jump's length is its key count, in seconds.
            const float keys = float(std::max(maxKeyCount(state->jumpingCurves.locationCurves), maxKeyCount(state->jumpingCurves.rotationCurves)));
            // With 3 keys, t = 2 plays the jump at 2 and t = 3.5 plays the fall at 0.5.
            if (t < keys) mPlayed = &state->jumpingCurves;
            else t -= keys;
        }
        location = evaluateCurves(mPlayed->locationCurves, t);
        rotation = evaluateCurves(mPlayed->rotationCurves, t);
    }
    if (!mPlayed) return;
    drive(location, mPlayed->locationSpring, rotation, mPlayed->rotationSpring);
}

} // namespace soldier
