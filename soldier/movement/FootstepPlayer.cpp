/*
 * Matches the audio source to the soldier's motion once per frame: the movement decides whether
 * steps sound, and the arms animator's "Running" flag decides which clip. Start gathers the three
 * components this needs, and Update does nothing while one of them is absent.
 */
#include "soldier/movement/FootstepPlayer.h"

#include "soldier/movement/ArmsAnimator.h"
#include "soldier/movement/MovementBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace soldier {

BOCAGE_REGISTER(FootstepPlayer, engine::Component) {
    t.setting("minVelocityMagnitude", &FootstepPlayer::minVelocityMagnitude, engine::range::kLength);
    t.setting("audioClipWalking", &FootstepPlayer::audioClipWalking);
    t.setting("audioClipRunning", &FootstepPlayer::audioClipRunning);
    t.setting("audioSource", &FootstepPlayer::audioSource);
    t.setting("characterAnimator", &FootstepPlayer::characterAnimator);
}

void FootstepPlayer::Start() {
    if (auto* own = object().getComponent<MovementBehaviour>()) movement = own->ref<MovementBehaviour>();
    if (!audioSource.wasSet())
        if (auto* own = object().getComponent<engine::AudioSource>()) audioSource = own->ref<engine::AudioSource>();
    // A set animator comes back unchanged, otherwise the nearest one below is stored in the same
    // field.
    characterAnimator = armsAnimator(*this, characterAnimator);
    // The clips are loops of steps: the source has to repeat them for as long as he walks.
    if (engine::AudioSource* source = audioSource.get()) source->loop = true;
}

void FootstepPlayer::Update() {
    MovementBehaviour*   mover  = movement.get();
    engine::AudioSource* source = audioSource.get();
    engine::Animator*    arms   = characterAnimator.get();
    if (!references.allPresent(*this, {{"movement", mover != nullptr},
                                       {"audioSource", source != nullptr},
                                       {"characterAnimator", arms != nullptr}}))
        return;
    // Both sides are squared speeds, which saves a square root: a setting of 4 means steps sound
    // above 2 m/s. The velocity is taken whole, including its vertical part, so being grounded is
    // tested separately.
    if (mover->IsGrounded() && engine::math::sqrMagnitude(mover->GetVelocity()) > minVelocityMagnitude) {
        // The flag is read every frame, so breaking into a run in mid-stride switches the loop
        // without a stop in between.
        const engine::AssetRef<engine::AudioClip>& clip = arms->getBool("Running") ? audioClipRunning : audioClipWalking;
        // A new clip starts at once; the same one plays on, or starts again after a pause.
        if (source->clip.asset != clip.asset) {
            source->clip = clip;
            // The source may still be playing the old clip here, so play() is called whatever its
            // state; the branch below starts it only when it is silent.
            source->play();
        } else if (!source->isPlaying()) {
            source->play();
        }
    } else if (source->isPlaying()) {
        // Pausing only while it plays keeps the call from repeating every frame the soldier stands
        // still.
        source->pause();
    }
}

} // namespace soldier
