/*
 * Forwards volume, pause and listener registration to the world's AudioSystem; the component keeps
 * no copy, so every listener in the current world shares the same settings.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace engine {

BOCAGE_REGISTER(AudioListener, Component) {}

float AudioListener::volume() { return World::current().system<AudioSystem>().listenerVolume(); }
void  AudioListener::setVolume(float v) { World::current().system<AudioSystem>().setListenerVolume(v); }
bool  AudioListener::paused() { return World::current().system<AudioSystem>().listenerPaused(); }
void  AudioListener::setPaused(bool p) { World::current().system<AudioSystem>().setListenerPaused(p); }

void AudioListener::OnEnable() { world().system<AudioSystem>().addListener(*this); }

void AudioListener::OnDisable() {
    // The system may be absent here, in which case there is nothing to leave.
    if (AudioSystem* audio = world().findSystem<AudioSystem>()) audio->removeListener(*this);
}

} // namespace engine
