#pragma once
// A pooled sound player for short one-shots at a point (aircraft-gun impacts): the battle
// manager hands out free ones with getAD(), and a player frees itself after its clip.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"

#include <memory>

namespace battle {

class AudioSourceLib : public engine::Component {
    BOCAGE_COMPONENT(AudioSourceLib)
public:
    engine::Ref<engine::AudioSource> Ad; ///< The source it plays on.
    bool                             isUse = false; ///< Taken from the pool.

    /// Plays `clip` once at `position` and frees the player 0.2 s after the clip ends.
    void PlayerEF(const engine::Vec3& position, std::shared_ptr<engine::AudioClip> clip);
    /// Frees the player for the pool.
    void SetGC();
};

} // namespace battle
