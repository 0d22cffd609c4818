#pragma once
// Footstep sounds of a walking body: the walk animation's foot-down events call OnFootStep.

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipList.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace world {

class FootStepEmitter : public engine::Component {
    BOCAGE_COMPONENT(FootStepEmitter)
public:
    engine::ClipList                 stepSounds; ///< One is picked at random per step.
    engine::Ref<engine::AudioSource> AdS;        ///< Plays the steps.

    /// One step: a random clip of `stepSounds` once at a volume of 0.75 to 1; nothing with no clips.
    void OnFootStep();
};

} // namespace world
