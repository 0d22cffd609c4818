#pragma once
// The battlefield's ambience: a crow calls once, at a random moment early in the battle.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

namespace world {

/// Earliest and latest moment of the crow call, seconds after the scene starts.
inline constexpr float kCrowsEarliest = 2.0f;
inline constexpr float kCrowsLatest   = 60.0f;

class EnvironmentAudioController : public engine::Component {
    BOCAGE_COMPONENT(EnvironmentAudioController)
public:
    engine::Ref<engine::AudioSource>    sorsa; ///< Plays the call.
    engine::AssetRef<engine::AudioClip> crows; ///< The crow call.

    void Start() override;

private:
    /// Waits 2 to 60 s, then plays the call once at a random pitch and volume.
    engine::Routine CallOnce();
};

} // namespace world
