/*
 * Plays sounds for an object by asking the world's AudioSystem to start, stop and pause voices.
 * play remembers its voice in mVoice, and the time calls refer to that one; voices from
 * playOneShot are not remembered and are reached only through calls that pass the whole source. An
 * mVoice of 0 means no main voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinLifetimeScale = 0.01f; ///< Keeps a point sound's object alive while time is frozen.
}

BOCAGE_REGISTER(AudioSource, Component) {
    t.setting("clip", &AudioSource::clip);
    t.setting("volume", &AudioSource::volume);
    t.setting("pitch", &AudioSource::pitch);
    t.setting("loop", &AudioSource::loop);
    t.setting("playOnAwake", &AudioSource::playOnAwake);
    t.setting("spatialBlend", &AudioSource::spatialBlend);
    t.setting("minDistance", &AudioSource::minDistance);
    t.setting("maxDistance", &AudioSource::maxDistance);
    t.setting("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    t.method("Play", &AudioSource::play);
    t.method("Stop", &AudioSource::stop);
    t.method("Pause", &AudioSource::pause);
    t.method("UnPause", &AudioSource::unPause);
}

// May return null; callers then skip the request or report silence and time 0.
AudioSystem* AudioSource::system() const { return world().findSystem<AudioSystem>(); }

void AudioSource::play() {
    AudioSystem& audio = world().system<AudioSystem>();
    // Ends only the main voice, so calling play again restarts the clip without touching
    // one-shots.
    audio.stopVoice(mVoice);
    mVoice = 0;
    // With no clip the old voice is still stopped, but a pause stays in force.
    if (!clip) return;
    if (mPaused) audio.setPaused(*this, false);
    mPaused = false;
    mVoice  = audio.startVoice(*this, clip.asset, 1.0f, false);
}

void AudioSource::stop() {
    if (AudioSystem* audio = system()) audio->stopVoices(*this);
    mVoice  = 0;
    mPaused = false;
}

void AudioSource::pause() {
    mPaused = true;
    if (AudioSystem* audio = system()) audio->setPaused(*this, true);
}

void AudioSource::unPause() {
    mPaused = false;
    if (AudioSystem* audio = system()) audio->setPaused(*this, false);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    // The voice is not stored in mVoice, so one-shots can overlap each other and the main sound.
    world().system<AudioSystem>().startVoice(*this, oneShot, volumeScale, true);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* audio = system();
    // A paused source reports false even while it still has voices.
    return !mPaused && audio && audio->hasVoices(*this);
}

float AudioSource::time() const {
    const AudioSystem* audio = system();
    return audio ? float(audio->voiceTime(mVoice)) : 0.0f;
}

void AudioSource::setTime(float seconds) {
    if (AudioSystem* audio = system()) audio->setVoiceTime(mVoice, seconds);
}

AudioSource* AudioSource::playClipAtPoint(const std::shared_ptr<AudioClip>& sound, const Vec3& position, float volume) {
    if (!sound) return nullptr;
    World&  world  = World::current();
    Object* holder = world.createObject("One shot audio");
    holder->transform().setPosition(position);
    auto* source         = holder->addComponent<AudioSource>();
    source->clip         = AssetRef<AudioClip>{sound->id(), sound};
    source->volume       = volume;
    source->spatialBlend = 1;
    source->play();
    // The delay follows the time scale at this moment: a 3 second clip gets 1.5 at half speed, and
    // 0.03 instead of 0 when time is frozen.
    world.destroy(*holder, float(sound->length()) * std::max(world.time().timeScale, kMinLifetimeScale));
    return source;
}

void AudioSource::OnEnable() {
    // Runs on every enable, so switching the component off and on starts the clip anew.
    if (playOnAwake && clip) play();
}

void AudioSource::OnDisable() { stop(); }
void AudioSource::OnDestroy() { stop(); }

} // namespace engine
