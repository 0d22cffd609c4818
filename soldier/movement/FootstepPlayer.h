#pragma once
// The player's own footsteps: while the soldier moves on the ground its audio source loops the
// walking clip, or the running clip while the arms animator runs; it pauses as soon as he stops
// or leaves the ground.

#include "soldier/movement/ReferenceCheck.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

namespace soldier {

class MovementBehaviour;

class FootstepPlayer : public engine::Component {
    BOCAGE_COMPONENT(FootstepPlayer)
public:
    float                            minVelocityMagnitude = 1; ///< Squared speed (m²/s²) above which steps sound.
    engine::AssetRef<engine::AudioClip> audioClipWalking;      ///< A loop of walking steps.
    engine::AssetRef<engine::AudioClip> audioClipRunning;      ///< A loop of running steps.
    engine::Ref<engine::AudioSource> audioSource;       ///< This object's source when unset.
    engine::Ref<engine::Animator>    characterAnimator; ///< The arms; the first animator below the soldier when unset.

    void Start() override;
    void Update() override;

private:
    engine::Ref<MovementBehaviour> movement;
    ReferenceCheck                 references;
};

} // namespace soldier
