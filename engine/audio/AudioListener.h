#pragma once
// The ears of the game, usually on the camera: positional sounds are heard relative to the
// first enabled listener. The listener volume and pause apply to all audio of the world.

#include "engine/core/ComponentType.h"

namespace engine {

class AudioListener : public Component {
    BOCAGE_COMPONENT(AudioListener)
public:
    /// Master volume of the current world, 0..1.
    static float volume();
    static void  setVolume(float volume);
    /// While paused, every source that does not ignore the listener pause holds where it is.
    static bool paused();
    static void setPaused(bool paused);

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
