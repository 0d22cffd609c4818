#pragma once
// Plays sounds for the world's audio sources. Playback advances in unscaled time, so a time
// scale of 0 does not stop it; only the listener pause does (for sources that honour it).
// Every run is headless and silent unless useDeviceBackend() opens a sound device; either way
// the system keeps a record of what played, when, how loud and for how long.

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;
class OpenAlOutput;

/// One playback of a clip, as the system saw it.
struct PlayRecord {
    std::string clip;            ///< Clip id.
    std::string object;          ///< Name of the object whose source played it.
    double      startTime = 0;   ///< Game time (scaled seconds) at which it started.
    float       volume    = 1;   ///< Source volume times the one-shot scale, 0..1.
    float       gain      = 1;   ///< Loudness at the listener when it started: volume, listener volume, distance.
    float       pitch     = 1;   ///< Playback rate when it started.
    bool        loop      = false;
    bool        oneShot   = false;
    Vec3        position{0.0f};  ///< Where its source was when it started, in world metres.
    double      duration  = 0;   ///< Seconds it has sounded so far, pauses excluded.
    bool        finished  = false; ///< Ended or stopped; `duration` is final.
};

class AudioSystem : public Subsystem {
public:
    /// Most records kept; older ones are dropped first.
    static constexpr size_t kMaxRecords = 4096;
    /// Highest pitch a source may play at.
    static constexpr float kMaxPitch = 3.0f;

    AudioSystem();
    ~AudioSystem() override;

    /// Opens a sound device (empty name: the default one) and plays through it from now on.
    /// Returns false, logs why and stays silent when no device opens.
    bool useDeviceBackend(const std::string& deviceName = {});
    /// The sound device in use; null while playing silently.
    OpenAlOutput* device() const { return mOutput.get(); }

    float listenerVolume() const { return mListenerVolume; }
    void  setListenerVolume(float volume); ///< 0..1, applied to every source.
    bool  listenerPaused() const { return mListenerPaused; }
    void  setListenerPaused(bool paused);

    /// What played, oldest first, at most kMaxRecords.
    const std::deque<PlayRecord>& played() const { return mRecords; }
    /// Voices sounding or paused now.
    int voiceCount() const { return int(mVoices.size()); }

    // Used by AudioSource and AudioListener.
    uint64_t startVoice(AudioSource& source, std::shared_ptr<AudioClip> clip, float volumeScale, bool oneShot);
    void     stopVoice(uint64_t voice);
    void     stopVoices(const AudioSource& source);
    void     setPaused(const AudioSource& source, bool paused);
    bool     hasVoices(const AudioSource& source) const;
    double   voiceTime(uint64_t voice) const; ///< Seconds into the clip; 0 for no voice.
    void     setVoiceTime(uint64_t voice, double seconds);
    void     addListener(AudioListener& listener);
    void     removeListener(const AudioListener& listener);
    /// Loudness of `source` at the active listener for a voice scaled by `volumeScale`.
    float gainAt(const AudioSource& source, float volumeScale) const;

    void beginFrame(World& world) override;
    void render(World& world) override;

private:
    struct Voice {
        uint64_t                   id = 0;
        Ref<AudioSource>           source;
        std::shared_ptr<AudioClip> clip;
        float                      volumeScale = 1;
        bool                       oneShot     = false;
        bool                       paused      = false; ///< Paused by its source.
        double                     clipTime    = 0;
        uint64_t                   record      = 0;     ///< Sequence number of its record.
    };

    Voice*      findVoice(uint64_t id);
    const Voice* findVoice(uint64_t id) const;
    PlayRecord* recordOf(const Voice& v);
    void        finish(Voice& v);
    bool        frozen(const Voice& v) const;
    Vec3        listenerPosition() const;
    void        removeFinished();

    std::vector<Voice>             mVoices;
    std::deque<PlayRecord>         mRecords;
    uint64_t                       mFirstRecord = 0; ///< Sequence number of mRecords.front().
    uint64_t                       mNextVoice   = 1;
    std::vector<Ref<AudioListener>> mListeners;
    float                          mListenerVolume = 1;
    bool                           mListenerPaused = false;
    std::unique_ptr<OpenAlOutput>  mOutput;
};

} // namespace engine
