#pragma once
// A sound emitter on an object: one main clip (play, pause, stop, loop, seek) plus any number
// of overlapping one-shots. Spatial sources get quieter with distance from the listener.

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <memory>

namespace engine {

class AudioSystem;

class AudioSource : public Component {
    BOCAGE_COMPONENT(AudioSource)
public:
    AssetRef<AudioClip> clip;                ///< The main clip, played by play().
    float               volume       = 1;    ///< 0..1.
    float               pitch        = 1;    ///< Playback rate: 2 plays twice as fast, an octave up.
    bool                loop         = false; ///< The main clip starts over when it ends.
    bool                playOnAwake  = true;  ///< Plays the main clip whenever the source is enabled.
    float               spatialBlend = 0;     ///< 0: heard the same everywhere; 1: fully positional.
    float               minDistance  = 1;     ///< Metres within which a positional source is at full volume.
    float               maxDistance  = 500;   ///< Metres beyond which it gets no quieter.
    bool                ignoreListenerPause = false; ///< Keeps playing while AudioListener pauses all audio.

    /// Plays the main clip from its start, replacing what it was playing.
    void play();
    /// Stops the main clip and every one-shot of this source.
    void stop();
    /// Holds everything this source plays where it is; unPause() goes on from there.
    void pause();
    void unPause();
    /// Plays `oneShot` once over whatever else plays, at `volumeScale` times the source volume.
    void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void playOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1) { playOneShot(oneShot.asset, volumeScale); }
    /// The main clip or a one-shot is sounding (a pause by the listener does not count as stopped).
    bool isPlaying() const;
    /// Seconds into the main clip; 0 when it is not playing.
    float time() const;
    void  setTime(float seconds);

    /// Plays `sound` once at `position` from a temporary object that is removed after the clip's length.
    static AudioSource* playClipAtPoint(const std::shared_ptr<AudioClip>& sound, const Vec3& position, float volume = 1);
    static AudioSource* playClipAtPoint(const AssetRef<AudioClip>& sound, const Vec3& position, float volume = 1) {
        return playClipAtPoint(sound.asset, position, volume);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* system() const;
    uint64_t mVoice  = 0; ///< The main clip's voice; 0 when none.
    bool     mPaused = false;
};

} // namespace engine
